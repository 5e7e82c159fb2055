#pragma once
// The file dialogs of the export and of the saved lists: Qt's own dialog (the
// same on every system, and driven by the tests), text files of either case,
// starting in the current folder. A save dialog refuses a read-only file and
// stays open, and offers the last accepted file again, never a name typed and
// then cancelled.

#include <QString>

class QFileDialog;
class QWidget;

enum class FileDialogKind { Save, Open };

// The dialog called `name` of `window`, made on first use and kept, so that it
// remembers the last accepted file. `defaultName` is offered the first time.
QFileDialog* TextFileDialog(QWidget* window, const QString& name, const QString& title, FileDialogKind kind,
                            const QString& defaultName = QString());

// Shows the dialog; the chosen path, or an empty one when the user cancels.
QString ChooseFile(QFileDialog* dialog);
