#pragma once
// The rows of a list box the player fills (the observation list, the defeat
// list), held by the core: their texts, the row selected, and whether they
// changed since the list was last saved to or read from a file. A face shows
// them through an adapter that is told of every change (a Qt item model, the
// page's list box); it keeps no copy of its own.

#include <functional>
#include <string>
#include <vector>

namespace korvale {

// What changed, for the face's adapter. Rows inserted, removed or reset are
// told twice, before (`done` false) and after, as a Qt item model tells its
// views; a row changed and the selection, after only.
struct RowListChange {
    enum class Kind { Reset, Inserted, Removed, Changed, Selected };
    Kind kind = Kind::Reset;
    int row = -1; // the row inserted, removed or changed; the row selected (-1: none)
    bool done = true;
};

class RowList {
  public:
    // Rows as the list box shows them: observation rows as FormatObservationRow
    // writes them, defeat rows as display names (Shift-JIS).
    const std::vector<std::string>& rows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }
    // -1 when no row is selected.
    int selected() const { return selected_; }
    // The list's compute button (チェック開始, 計算) works on its rows: it is
    // enabled exactly when there are some.
    bool computeEnabled() const { return !rows_.empty(); }
    // Rows added, deleted or read since the list was last saved to a file.
    bool changedSinceSaved() const { return changed_; }

    void setListener(std::function<void(const RowListChange&)> listener) { listener_ = std::move(listener); }

    // A row outside the list selects none.
    void select(int row);
    // Appended last; the selection stays as it was.
    void add(std::string row);
    // Deletes the selected row; then no row is selected, as in the list box
    // it replaces. False when none was selected.
    bool deleteSelected();
    void clear();
    void setRow(int row, std::string text);
    // Every row at once (a file read, another creature opened); none selected.
    void replace(std::vector<std::string> rows, bool changed);
    void markSaved() { changed_ = false; }

  private:
    void tell(RowListChange::Kind kind, int row, bool done = true);

    std::vector<std::string> rows_;
    int selected_ = -1;
    bool changed_ = false;
    std::function<void(const RowListChange&)> listener_;
};

} // namespace korvale
