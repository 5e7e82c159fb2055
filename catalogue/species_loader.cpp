#include "catalogue/species_loader.h"

#include "app/error_box.h"
#include "catalogue/species_catalogue.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace {

void ShowLoadError(const QString& text) {
    ShowError(text, "LoadErrorBox");
}

} // namespace

bool LoadSpeciesTable(SpeciesCatalogue& catalogue) {
    catalogue.setTable({});
    // Only a plain file is a data file: a folder of that name opens on some
    // systems, a pipe would hold the start-up forever and a device could feed
    // bytes without end.
    struct stat info {};
    std::ifstream file;
    if (::stat("korvale.dat", &info) == 0 && S_ISREG(info.st_mode))
        file.open("korvale.dat", std::ios::binary);
    std::ostringstream bytes;
    if (file.is_open())
        bytes << file.rdbuf();
    if (!file.is_open() || file.bad()) {
        ShowLoadError(QStringLiteral("KORVALE.DATの読みこみに失敗しました"));
        return false;
    }
    const korvale::SpeciesFileResult result = korvale::ReadSpeciesFile(bytes.str());
    if (!result.ok) {
        ShowLoadError(QString::fromStdString(korvale::SpeciesFileErrorMessage(result)));
        return false;
    }
    catalogue.setTable(result.table);
    return true;
}
