#pragma once
// The state every page shares: the species table in its sort order, the
// species selected in the list, and the page in use with the commands it
// enables.

#include "core/catalogue/sort_names.h"
#include "core/catalogue/species_table.h"

#include <string_view>

namespace korvale {

// The pages in their tab order.
enum class Page { Calc, ParameterCheck, ProgramCheck, Planner };
inline constexpr int PageCount = 4;

// What a check says when no species is selected to check against (UTF-8).
inline constexpr const char* NoSpeciesSelectedMessage = "リストよりケルナドを選択してください";

// The page's tab caption and its hint (UTF-8).
const char* PageCaption(Page page);
const char* PageHint(Page page);
// The help topic F1 opens on the page.
int PageHelpContext(Page page);

// The menu commands that act on one page's fields only.
struct PageCommands {
    bool valueMenu = false;       // the value presets write the calculation fields
    bool exportStatTable = false; // the export reads the calculation fields
    friend bool operator==(const PageCommands&, const PageCommands&) = default;
};

PageCommands CommandsOn(Page page);

class PageState {
  public:
    const SpeciesTable& table() const { return table_; }
    // A new table leaves it in the first order with no species selected.
    void setTable(SpeciesTable table);

    SortOrder sortOrder() const { return sortOrder_; }
    // The sort order's caption (UTF-8), as the export's title line names it.
    std::string_view sortName() const;
    // Sorts the table; no species stays selected.
    void sortBy(SortOrder order);

    // The selected row of the species list, which is the table index; -1 for none.
    int selectedRow() const { return selectedRow_; }
    const SpeciesRecord* selectedSpecies() const;
    // A row outside the table selects nothing.
    void select(int row);
    // The row of the species with that display name (Shift-JIS), -1 for none.
    int rowOfSpecies(std::string_view displayName) const;

    Page page() const { return page_; }
    void setPage(Page page) { page_ = page; }
    PageCommands commands() const { return CommandsOn(page_); }

  private:
    SpeciesTable table_;
    SortOrder sortOrder_ = SortOrder::OldNumber;
    int selectedRow_ = -1;
    Page page_ = Page::Calc;
};

} // namespace korvale
