#include "ui/data_files.h"

#include "ui/working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

DataFileLookup FindDataFile(const QString& name) {
    // The current folder by the bare name: it opens even where the folder's
    // own name is not UTF-8.
    QStringList candidates{name};
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << folder + QStringLiteral("/korvale/") + name;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvale/") + name;

    DataFileLookup lookup;
    for (const QString& candidate : candidates) {
        const QString readable = candidate == name ? ReadablePath(WorkingFolder() + QLatin1Char('/') + name)
                                                   : QDir::toNativeSeparators(QDir::cleanPath(candidate));
        if (lookup.looked.contains(readable))
            continue; // the same folder reached twice, as /usr/bin/../share and /usr/share
        lookup.looked << readable;
        if (QFileInfo::exists(candidate)) {
            lookup.path = candidate;
            break;
        }
    }
    return lookup;
}

QString PlacesLookedIn(const DataFileLookup& lookup) {
    return QStringLiteral("探した場所:\n") + lookup.looked.join(QLatin1Char('\n'));
}

void TellStandardError(const QString& text, const QString& detail) {
    QString all = text;
    if (!detail.isEmpty())
        all += QLatin1Char('\n') + detail;
    std::fprintf(stderr, "korvale: %s\n", all.toUtf8().constData());
}
