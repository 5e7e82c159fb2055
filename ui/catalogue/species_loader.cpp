/*
 * Empties the catalogue's table before reading, so that a failed load leaves no species of an
 * earlier table behind, and passes the reader's own message to an error box.
 */
#include "ui/catalogue/species_loader.h"

#include "ui/catalogue/species_catalogue.h"
#include "ui/error_box.h"

namespace {
void ShowLoadError(const QString& text) {
    ShowError(text, "LoadErrorBox");
}
} // namespace

bool LoadSpeciesTable(SpeciesCatalogue& catalogue) {
    catalogue.setTable({});
    const korvale::SpeciesFileResult result = korvale::LoadSpeciesFile("korvale.dat");
    if (!result.ok) {
        ShowLoadError(QString::fromStdString(korvale::SpeciesFileErrorMessage(result)));
        return false;
    }
    catalogue.setTable(result.table);
    return true;
}
