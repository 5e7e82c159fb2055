#include "catalogue/species_loader.h"

#include "app/input/field_groups.h"
#include "app/main_window.h"

#include <QMessageBox>

namespace {

void ShowLoadError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(korvale::ErrorCaption), text, QMessageBox::Ok);
    box.setObjectName("LoadErrorBox");
    box.exec();
}

} // namespace

bool LoadSpeciesTable(TMain& main) {
    korvale::SpeciesTable& table = main.speciesTable();
    table = {};
    const korvale::SpeciesFileResult result = korvale::LoadSpeciesFile("korvale.dat");
    if (!result.ok) {
        ShowLoadError(QString::fromStdString(korvale::SpeciesFileErrorMessage(result)));
        return false;
    }
    table = result.table;
    main.RebuildSpeciesList();
    return true;
}
