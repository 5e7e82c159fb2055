/*
 * Defines the help entry points as empty functions that return at once.
 */
#include "app/help_window.h"

namespace help {
void ShowContents(QWidget*) {}
void ShowKeywordSearch(QWidget*, const QString&) {}
void ShowContext(QWidget*, int) {}
} // namespace help
