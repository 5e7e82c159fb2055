#pragma once
// Where the program's own files, korvale.dat and korvale.hlp, are read from:
// the current folder first, so that a file of the user's own beside them
// wins; then korvale/ in each of the platform's data folders (XDG_DATA_HOME,
// then XDG_DATA_DIRS); then ../share/korvale beside the program itself, so
// that an install under another prefix or an unpacked package works too.
// Each file is looked for on its own.

#include <QString>
#include <QStringList>

struct DataFileLookup {
    QString path;       // the first place that has the file; empty when none has
    QStringList looked; // each place looked in, as a person reads it, in order
};

// Where `name` is. A place counts as soon as something of that name is there,
// so a broken file of the user's own is reported rather than passed over.
DataFileLookup FindDataFile(const QString& name);

// The places as message lines: a heading, then one path per line.
QString PlacesLookedIn(const DataFileLookup& lookup);
// The line below a message that names the file it is about.
QString FileShown(const DataFileLookup& lookup);

// Tells standard error, for a start from a terminal, what a message box says.
void TellStandardError(const QString& text, const QString& detail);
