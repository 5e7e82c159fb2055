#include "ui/catalogue/species_loader.h"

#include "ui/catalogue/species_catalogue.h"
#include "ui/data_files.h"
#include "ui/error_box.h"

#include <QFile>

bool LoadSpeciesTable(SpeciesCatalogue& catalogue) {
    catalogue.setTable({});
    const DataFileLookup data = FindDataFile(QStringLiteral("korvale.dat"));
    korvale::SpeciesFileResult result;
    result.unreadable = true; // found nowhere: the same message as a file that cannot be opened
    if (!data.path.isEmpty())
        result = korvale::LoadSpeciesFile(QFile::encodeName(data.path).toStdString());
    if (!result.ok) {
        const QString text = QString::fromStdString(korvale::SpeciesFileErrorMessage(result));
        // The message stays as it is; below it, which file was refused, or where none was found.
        const QString detail = data.path.isEmpty() ? PlacesLookedIn(data) : FileShown(data);
        TellStandardError(text, detail);
        ShowError(text, "LoadErrorBox", nullptr, detail);
        return false;
    }
    catalogue.setTable(result.table);
    return true;
}
