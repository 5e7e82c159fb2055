/*
 * Serves a block of ready-made text rows to a table view, read-only. show replaces the rows as a
 * whole, and the view then asks for counts, cells and headings.
 */
#include "ui/search/readings_model.h"

namespace {
// The words a reading leaves read from the left; the numbers line up on the right.
constexpr int WordsColumn = 7;
} // namespace

// The swap stands between the two reset calls so that views drop their old indexes and selection
// before they read the new rows.
void ReadingsModel::show(std::vector<std::array<std::string, 8>> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Zero under a valid parent, as a flat table's cells have no children.
int ReadingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReadingsModel::columnCount(const QModelIndex& parent) const {
    // The headings set the width; each row holds 8 cells, so there must be no more than 8
    // headings.
    return parent.isValid() ? 0 : static_cast<int>(korvale::ReadingsTableHeadings.size());
}

QVariant ReadingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(
            rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == WordsColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                                 : Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(korvale::ReadingsTableHeadings[static_cast<std::size_t>(section)]);
}
