#pragma once
// The program's one way of telling the user something went wrong: a modal
// box captioned "KORVALE エラー" with an OK button. Its text is shown as
// plain text, so that a path or a name holding < or & reads as written.

#include <QMessageBox>

// An input problem: the warning icon, owned by the main window.
void ShowWarning(const QString& text, QWidget* owner);
// A failed file operation: the error icon, owned by no window unless `owner` is given.
void ShowError(const QString& text, const char* objectName = nullptr, QWidget* owner = nullptr);
// The warning of an action that needs a species when none is selected.
void WarnNoSpeciesSelected(QWidget* owner);
