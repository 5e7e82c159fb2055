#pragma once
// The file side of the stat table export: the save dialog and the write.

#include <QString>
#include <string>

class QWidget;

// Asks for the file in the save dialog of `window`, which remembers the last
// name chosen; an empty result when the user cancels.
QString ChooseExportFile(QWidget* window);

// Writes the table's bytes to `path`, replacing what was there; on failure the
// old file stays and the user is told once.
bool WriteExportFile(const QString& path, const std::string& bytes);
