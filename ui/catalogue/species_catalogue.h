#pragma once
// The species table in its current sort order and the species the user has
// selected in the species list: the one piece of state every page reads.
// Pages get it passed in and never ask the main window for it.

#include "core/catalogue/species_table.h"

#include <QObject>
#include <string>

class SpeciesCatalogue : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    const korvale::SpeciesTable& table() const { return table_; }
    // Replaces the table (at start-up); no species is selected afterwards.
    void setTable(korvale::SpeciesTable table);

    // The order the table is in: an index of SortNameTable.
    int sortOrder() const { return sortOrder_; }
    // Sorts the table, leaves no species selected and tells `resorted`.
    void sortBy(int order);

    // The selected species' row in the species list, which is its table index; -1 for none.
    int selectedRow() const { return selectedRow_; }
    const korvale::SpeciesRecord* selectedSpecies() const;
    // Records the list's selected row; a species (row >= 0) is announced by `speciesSelected`.
    void select(int row);
    // Asks the species list to select the species of that display name
    // (Shift-JIS), as if the user had clicked it; false when the table has none.
    bool showSpecies(const std::string& displayName);

  signals:
    // The list is to select this row and scroll to it.
    void selectionRequested(int row);
    void speciesSelected();
    void resorted();

  private:
    korvale::SpeciesTable table_;
    int sortOrder_ = 0;
    int selectedRow_ = -1;
};
