#pragma once
// The help viewer: contents, keyword search and topic by context number,
// read from korvale.hlp in the current directory.

#include <QString>

class QWidget;

namespace help {
void ShowContents(QWidget* owner);
void ShowKeywordSearch(QWidget* owner, const QString& keyword);
void ShowContext(QWidget* owner, int context);
} // namespace help
