#pragma once
// What the page says on a narrow touch screen, where the window has no
// counterpart: the sheet the species are chosen from, the button that opens
// a list's menu without a long press (UTF-8).

#include "core/pages/page_state.h"

#include <string>
#include <string_view>

namespace korvale {

// The pages' captions in the bar at the foot of a phone's screen, where five
// stand in one row: each the part of the tab's caption that tells it apart,
// the whole caption staying its name. The creatures kept stand beside them.
const char* PageBarCaption(Page page);
inline constexpr const char* RosterBarCaption = "手持ち";

// The sheet over the page that holds the sort buttons and the species list.
inline constexpr const char* SpeciesSheetTitle = "ケルナドを選ぶ";
// Its field that narrows the list as one types.
inline constexpr const char* SpeciesFilterName = "番号か名前で探す";
// How many species the field leaves, or that it leaves none.
std::string SpeciesFilterCountText(int count);

// The small button beside a list that opens the list's menu; its name says
// whose menu.
inline constexpr const char* ListMenuButtonText = "⋮";
std::string ListMenuButtonName(std::string_view listName);

inline const char* PageBarCaption(Page page) {
    switch (page) {
    case Page::Calc:
        return "計算";
    case Page::ParameterCheck:
        return "チェック";
    case Page::ProgramCheck:
        return "プログラム";
    case Page::Planner:
        return "基礎ポイント";
    }
    return "";
}

inline std::string SpeciesFilterCountText(int count) {
    return count > 0 ? std::to_string(count) + " 匹" : "見つかりません";
}

inline std::string ListMenuButtonName(std::string_view listName) {
    return std::string(listName) + "のメニュー";
}

} // namespace korvale
