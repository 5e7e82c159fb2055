#pragma once
// A tool tip of its own for each row of a list, worked out when the pointer
// rests on the row; elsewhere in the list its own tool tip shows as before.

#include <QModelIndex>
#include <QString>
#include <functional>

class QAbstractItemView;

using RowToolTipText = std::function<QString(const QModelIndex& row)>;

// An empty text leaves the row to the list's own tool tip.
void SetRowToolTips(QAbstractItemView* view, RowToolTipText textOf);
