#pragma once
// The program's run, apart from the process entry so that it can be driven
// from a test with an application object that already exists.

class QApplication;

// Everything the application needs before its first window: name, icon,
// faces, Qt's own texts in Japanese, and no settings file read or written.
void PrepareApplication();

// Prepares the application, builds the main window and runs the message loop.
// Returns the process's exit status: 1 when code page 932 cannot be converted
// or the species data could not be loaded (the user has already been told),
// otherwise the loop's result.
int RunKorvale(QApplication& app);
