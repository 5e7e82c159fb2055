#include "core/pages/page_state.h"

#include "core/catalogue/sort_names.h"
#include "core/catalogue/species_sort.h"
#include "core/help/help_topics.h"

#include <utility>

namespace korvale {

const char* PageCaption(Page page) {
    switch (page) {
    case Page::Calc:
        return "パラメータ計算";
    case Page::ParameterCheck:
        return "パラメータチェック";
    case Page::ProgramCheck:
        return "プログラムチェック";
    case Page::Planner:
        return "基礎ポイント計算";
    }
    return "";
}

const char* PageHint(Page page) {
    switch (page) {
    case Page::Calc:
        return "ケルナドのレベルｎのパラメータを計算します";
    case Page::ParameterCheck:
        return "捕まえたケルナドの固体値を計算します";
    case Page::ProgramCheck:
        return "捕まえたケルナドの固体値を詳細にわたって計算します";
    case Page::Planner:
        return "ケルナドを倒した時に得られる基礎ポイントについて計算します";
    }
    return "";
}

int PageHelpContext(Page page) {
    switch (page) {
    case Page::Calc:
        return HelpContext::CalcPage;
    case Page::ParameterCheck:
        return HelpContext::CheckPage;
    case Page::ProgramCheck:
        return HelpContext::ProgramCheckPage;
    case Page::Planner:
        return HelpContext::PlannerPage;
    }
    return HelpContext::Contents;
}

PageCommands CommandsOn(Page page) {
    // The value presets and the export work on the calculation fields: on
    // another page they would change or read fields that are not in view.
    const bool calc = page == Page::Calc;
    return {calc, calc};
}

void PageState::setTable(SpeciesTable table) {
    table_ = std::move(table);
    sortOrder_ = SortOrder::OldNumber;
    selectedRow_ = -1;
}

std::string_view PageState::sortName() const {
    return SortName(sortOrder_);
}

void PageState::sortBy(SortOrder order) {
    SortSpeciesTable(table_, order);
    sortOrder_ = order;
    selectedRow_ = -1;
}

const SpeciesRecord* PageState::selectedSpecies() const {
    if (selectedRow_ < 0 || selectedRow_ >= table_.SpeciesCount())
        return nullptr;
    // Points into table_, so it must not be held across setTable or sortBy.
    return &table_.records[static_cast<std::size_t>(selectedRow_)];
}

void PageState::select(int row) {
    selectedRow_ = row >= 0 && row < table_.SpeciesCount() ? row : -1;
}

int PageState::rowOfSpecies(std::string_view displayName) const {
    // When names repeat, the first in the current order wins.
    for (std::size_t i = 0; i < table_.records.size(); ++i)
        if (table_.records[i].name() == displayName)
            return static_cast<int>(i);
    return -1;
}

} // namespace korvale
