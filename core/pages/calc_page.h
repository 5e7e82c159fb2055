#pragma once
// The calculation page apart from any face: its ten field texts, the twelve
// results they give, the value menu's presets and the stat table export.

#include "core/calc/calc_parameters.h"
#include "core/calc/value_preset.h"
#include "core/pages/controls.h"
#include "core/pages/field_rule.h"
#include "core/pages/page_state.h"
#include "core/rules/stat_rules.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// The entry fields in the page's tab order.
enum class CalcField { Level, AtKotai, DfKotai, SpKotai, AgKotai, HpKiso, AtKiso, DfKiso, SpKiso, AgKiso };
inline constexpr int CalcFieldCount = 10;

// The field's row among the page's controls: its name, first text, width, group and checks.
const Control& CalcFieldControl(CalcField field);
const FieldGroup& CalcFieldGroup(CalcField field);
// The field's accessible name, which both faces give it.
const char* CalcFieldName(CalcField field);

// One command of the value menu: where it sits, what it says, what it writes.
struct PresetCommand {
    const char* name;     // a name for the command's control: "allHighestAction"
    const char* submenu;  // "個体値", "基礎ポイント" or nullptr for the menu itself
    const char* caption;  // UTF-8
    const char* shortcut; // "Ctrl+M" or ""
    ValuePreset preset;
};

// In menu order.
std::span<const PresetCommand> ValueMenuCommands();

// The field of that name; none for another name.
std::optional<CalcField> CalcFieldNamed(std::string_view name);

// A label's text, the label named as both faces name it.
struct ShownText {
    const char* label;
    std::string text;
};

// What the export writes, and the six derived values the page shows once it
// is written (the HP individual value, then the base levels HP AT DF SP AG).
struct StatTableExport {
    std::string bytes;
    std::vector<ShownText> shown;
};

class CalcPage {
  public:
    CalcPage();

    // Field texts are UTF-8, as a face holds them.
    const std::string& text(CalcField field) const { return texts_[static_cast<std::size_t>(field)]; }
    void setText(CalcField field, std::string utf8);

    // The twelve label texts for the species (none: every parameter 0).
    CalcOutputTexts results(const SpeciesRecord* species) const;
    // The same texts, each with the label that shows it.
    std::vector<ShownText> shownResults(const SpeciesRecord* species) const;

    // The first field whose text fails, with its warning: the export waits for it.
    std::optional<FieldFault> fault() const;

    // The stat table of every species in the state's order.
    StatTableExport exportFile(const PageState& state) const;

    // A preset or a result word writes its fields; the others keep their texts.
    void applyPreset(const ValuePreset& preset);
    void applyKotaiWord(KotaiWord word);

  private:
    std::uint16_t number(CalcField field) const;

    std::array<std::string, CalcFieldCount> texts_;
};

} // namespace korvale
