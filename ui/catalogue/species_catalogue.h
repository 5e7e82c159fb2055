#pragma once
// The species table in its current sort order and the species the user has
// selected in the species list: the one piece of state every page reads.
// Pages get it passed in and never ask the main window for it. The state and
// its rules are the core's; this object announces their changes.

#include "core/pages/page_state.h"

#include <QObject>
#include <string>

class SpeciesCatalogue : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    const korvale::PageState& state() const { return state_; }
    const korvale::SpeciesTable& table() const { return state_.table(); }
    // Replaces the table (at start-up); no species is selected afterwards.
    void setTable(korvale::SpeciesTable table);

    korvale::SortOrder sortOrder() const { return state_.sortOrder(); }
    // Sorts the table, leaves no species selected and tells `resorted`.
    void sortBy(korvale::SortOrder order);

    // The selected species' row in the species list, which is its table index; -1 for none.
    int selectedRow() const { return state_.selectedRow(); }
    const korvale::SpeciesRecord* selectedSpecies() const { return state_.selectedSpecies(); }
    // Records the list's selected row; a species (row >= 0) is announced by `speciesSelected`.
    void select(int row);
    // Asks the species list to select the species of that display name
    // (Shift-JIS), as if the user had clicked it; false when the table has none.
    bool showSpecies(const std::string& displayName);

    // The page in use, whose commands the menus enable.
    void setPage(korvale::Page page) { state_.setPage(page); }

  signals:
    // The list is to select this row and scroll to it.
    void selectionRequested(int row);
    void speciesSelected();
    void resorted();

  private:
    korvale::PageState state_;
};
