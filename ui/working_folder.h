#pragma once
// The current folder as the file dialogs and messages need it. Qt holds file
// names as Unicode text; a folder whose name is not UTF-8 (Shift-JIS bytes
// from an older system, say) has no such text, so the dialogs reach it
// through the kernel's own link to the current folder instead.

#include <QString>

// Where a file dialog starts: the current folder.
QString WorkingFolder();

// `path` as a person should read it in a message: the link to the current
// folder replaced by the folder's name, decoded as UTF-8 or, failing that,
// as Shift-JIS; separators as the system writes them.
QString ReadablePath(const QString& path);
