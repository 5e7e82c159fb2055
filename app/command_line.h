#pragma once
// The program's command line: --version and --help, answered without a
// window system, so that they work on a terminal with no display. Anything
// else is refused with one line on standard error.

#include <QStringList>

// Answers `arguments` (the program's name first, then at least one argument):
// prints to standard output or standard error and returns the exit status,
// 0 for --version and --help, 2 for anything else.
int AnswerCommandLine(const QStringList& arguments);
