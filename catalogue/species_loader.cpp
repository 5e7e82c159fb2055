/*
 * Loads korvale.dat into the catalogue and turns a refused file into an error message for the
 * user.
 */
#include "catalogue/species_loader.h"

#include "app/error_box.h"
#include "catalogue/species_catalogue.h"

namespace {
void ShowLoadError(const QString& text) {
    ShowError(text, "LoadErrorBox");
}
} // namespace

bool LoadSpeciesTable(SpeciesCatalogue& catalogue) {
    // An empty table goes in first, so a failed load does not leave earlier species behind.
    catalogue.setTable({});
    const korvale::SpeciesFileResult result = korvale::LoadSpeciesFile("korvale.dat");
    if (!result.ok) {
        ShowLoadError(QString::fromStdString(korvale::SpeciesFileErrorMessage(result)));
        return false;
    }
    catalogue.setTable(result.table);
    return true;
}
