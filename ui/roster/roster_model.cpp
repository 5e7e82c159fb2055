/*
 * Serves a table view from a copy of the roster's rows, taken at construction and again at each
 * refresh(). The model does not watch the roster itself, so its owner must call refresh() after a
 * change; until then rows and ids stay as they were copied.
 */
#include "ui/roster/roster_model.h"


RosterModel::RosterModel(const korvale::Roster& roster, QObject* parent)
    : QAbstractTableModel(parent), roster_(roster), rows_(roster.rows()) {}

// The reset makes an attached view drop its current row and selection, so
// RosterWindow::rosterChanged() notes the chosen id beforehand and chooses it again.
void RosterModel::refresh() {
    beginResetModel();
    rows_ = roster_.rows();
    endResetModel();
}

// Gives -1 for an id that has no row, which callers use to notice a removed creature.
int RosterModel::rowOf(const std::string& id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int RosterModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, and a cell has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RosterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(korvale::RosterHeadings.size());
}

QVariant RosterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const korvale::RosterRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(row.cells[static_cast<std::size_t>(index.column())]);
    case Qt::FontRole:
        if (row.open) {
            QFont bold = font_;
            bold.setBold(true);
            return bold;
        }
        // An empty value leaves the other rows in the view's own font.
        return {};
    default:
        return {};
    }
}

QVariant RosterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(korvale::RosterHeadings[static_cast<std::size_t>(section)]);
}
