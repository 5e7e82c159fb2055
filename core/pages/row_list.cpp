/*
 * Changes the list's rows and selection and reports each step to the listener, if one is set.
 * Structural changes are framed by a call before and a call after, so the vector must be altered
 * between the two.
 */
#include "core/pages/row_list.h"

#include <utility>

namespace korvale {

void RowList::tell(RowListChange::Kind kind, int row, bool done) {
    if (listener_)
        listener_({kind, row, done});
}

void RowList::select(int row) {
    const int next = row >= 0 && row < count() ? row : -1;
    // Choosing the row already selected tells nothing, so a view that echoes the selection back
    // does not start a loop.
    if (next == selected_)
        return;
    selected_ = next;
    tell(RowListChange::Kind::Selected, selected_);
}

void RowList::add(std::string row) {
    // Before the append count() is the new row's index, afterwards count() - 1 is: both calls name
    // the same row.
    tell(RowListChange::Kind::Inserted, count(), false);
    rows_.push_back(std::move(row));
    changed_ = true;
    tell(RowListChange::Kind::Inserted, count() - 1);
}

bool RowList::deleteSelected() {
    if (selected_ < 0)
        return false;
    const int row = selected_;
    // Cleared before the first call, so a listener asking for selected() does not get the row
    // about to go.
    selected_ = -1;
    tell(RowListChange::Kind::Removed, row, false);
    rows_.erase(rows_.begin() + row);
    changed_ = true;
    tell(RowListChange::Kind::Removed, row);
    // A view may have chosen a neighbour as the row went: none stays chosen.
    selected_ = -1;
    tell(RowListChange::Kind::Selected, -1);
    return true;
}

void RowList::clear() {
    tell(RowListChange::Kind::Reset, -1, false);
    rows_.clear();
    selected_ = -1;
    changed_ = true;
    tell(RowListChange::Kind::Reset, -1);
}

void RowList::setRow(int row, std::string text) {
    if (row < 0 || row >= count())
        return;
    rows_[static_cast<std::size_t>(row)] = std::move(text);
    changed_ = true;
    tell(RowListChange::Kind::Changed, row);
}

void RowList::replace(std::vector<std::string> rows, bool changed) {
    tell(RowListChange::Kind::Reset, -1, false);
    rows_ = std::move(rows);
    selected_ = -1;
    // The caller decides: rows just read from a file can start as unchanged, whereas clear() marks
    // a change even on an empty list.
    changed_ = changed;
    tell(RowListChange::Kind::Reset, -1);
}

} // namespace korvale
