#include "ui/data_files.h"

#include "ui/working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The XDG data folders, as the base-directory rules give them: a relative
// path in XDG_DATA_HOME or XDG_DATA_DIRS is ignored, an unset or empty
// variable (or one with nothing absolute in it) stands for its default.
QStringList XdgDataFolders() {
    auto absolute = [](const QString& path) { return path.startsWith(QLatin1Char('/')); };
    QStringList folders;
    const QString home = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    folders << (absolute(home) ? home : QDir::homePath() + QStringLiteral("/.local/share"));
    QStringList dirs;
    for (const QString& dir : QFile::decodeName(qgetenv("XDG_DATA_DIRS")).split(QLatin1Char(':')))
        if (absolute(dir))
            dirs << dir;
    if (dirs.isEmpty())
        dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return folders + dirs;
}

// Why nothing can be said of `path`, when its folder cannot be searched.
QString WhyNotLooked(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == EACCES)
        return QStringLiteral("（フォルダーを読めません）");
    return {};
}

} // namespace

DataFileLookup FindDataFile(const QString& name) {
    // The current folder by the bare name: it opens even where the folder's
    // own name is not UTF-8.
    QStringList candidates{name};
    for (const QString& folder : XdgDataFolders())
        candidates << folder + QStringLiteral("/korvale/") + name;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvale/") + name;

    QString current = WorkingFolder();
    if (!current.endsWith(QLatin1Char('/'))) // "/" itself
        current += QLatin1Char('/');
    DataFileLookup lookup;
    for (const QString& candidate : candidates) {
        const QString readable = candidate == name ? ReadablePath(current + name)
                                                   : QDir::toNativeSeparators(QDir::cleanPath(candidate));
        if (lookup.looked.contains(readable) || lookup.looked.contains(readable + WhyNotLooked(candidate)))
            continue; // the same folder reached twice, as /usr/bin/../share and /usr/share
        // A link that leads nowhere, or round in a loop, is a file of that
        // name all the same: reported as broken, not passed over.
        const QFileInfo info(candidate);
        if (info.exists() || info.isSymLink()) {
            lookup.looked << readable;
            lookup.path = candidate;
            break;
        }
        lookup.looked << readable + WhyNotLooked(candidate);
    }
    return lookup;
}

QString PlacesLookedIn(const DataFileLookup& lookup) {
    return QStringLiteral("探した場所:\n") + lookup.looked.join(QLatin1Char('\n'));
}

QString FileShown(const DataFileLookup& lookup) {
    return QStringLiteral("ファイル: %1").arg(lookup.looked.last());
}

void TellStandardError(const QString& text, const QString& detail) {
    QString all = text;
    if (!detail.isEmpty())
        all += QLatin1Char('\n') + detail;
    std::fprintf(stderr, "korvale: %s\n", all.toUtf8().constData());
}
