#pragma once
// The program's command line: --version and --help, answered without a
// window system, so that they work on a terminal with no display. Anything
// else is refused with one line on standard error.

#include <QStringList>

#include <optional>

// Answers `arguments` (the program's name first, then at least one argument):
// prints to standard output or standard error and returns the exit status,
// 0 for --version and --help, 1 when standard output could not take the
// answer, 2 for anything else. Nothing when the arguments ask for the window
// alone: "--", the end of the options, with nothing after it.
std::optional<int> AnswerCommandLine(const QStringList& arguments);
