#include "core/pages/calc_page.h"

#include "core/calc/stat_table.h"
#include "core/text/number_text.h"

#include <utility>

namespace korvale {

namespace {

// ValueMenuCommands hands the commands out in this order. The size is written out and must grow
// with the list.
constexpr std::array<PresetCommand, 8> Commands = {{
    {"kotaiHighestAction", "個体値", "最大", "", ValuePresets::KotaiHighest},
    {"kotaiLowestAction", "個体値", "最小", "", ValuePresets::KotaiLowest},
    {"kisoHighestAction", "基礎ポイント", "最大", "", ValuePresets::KisoHighest},
    {"kisoLowestAction", "基礎ポイント", "最小", "", ValuePresets::KisoLowest},
    {"kisoFullDopingAction", "基礎ポイント", "ドーピング最大", "", ValuePresets::KisoFullDoping},
    {"allHighestAction", nullptr, "すべて最大", "Ctrl+M", ValuePresets::AllHighest},
    {"allLowestAction", nullptr, "すべて最小", "Ctrl+N", ValuePresets::AllLowest},
    {"kotaiOnlyHighestAction", nullptr, "個体値のみ最大", "Ctrl+B", ValuePresets::KotaiOnlyHighest},
}};

} // namespace

const Control& CalcFieldControl(CalcField field) {
    static const std::vector<const Control*> fields = SurfaceFields(Surface::CalcPage);
    return *fields.at(static_cast<std::size_t>(field));
}

const FieldGroup& CalcFieldGroup(CalcField field) {
    return *CalcFieldControl(field).group;
}

const char* CalcFieldName(CalcField field) {
    return CalcFieldControl(field).accessibleName;
}

std::span<const PresetCommand> ValueMenuCommands() {
    // The array lives as long as the program, so the span never dangles.
    return Commands;
}

CalcPage::CalcPage() {
    // The fields' texts when the window opens.
    for (int i = 0; i < CalcFieldCount; ++i)
        texts_[static_cast<std::size_t>(i)] = CalcFieldControl(static_cast<CalcField>(i)).text;
}

void CalcPage::setText(CalcField field, std::string utf8) {
    // Stored as typed, without any check, so the page can hold an unfinished entry; judging the
    // texts is left to fault.
    texts_[static_cast<std::size_t>(field)] = std::move(utf8);
}

std::uint16_t CalcPage::number(CalcField field) const {
    return FieldTextNumber(text(field), CalcFieldGroup(field));
}

CalcOutputTexts CalcPage::results(const SpeciesRecord* species) const {
    auto bytes = [this](CalcField f) { return FieldBytesFromText(text(f), CalcFieldGroup(f).bufferSize); };
    using F = CalcField;
    // Filled by position, so the order must match the members of CalcInputTexts: the level, four
    // Kotai texts, then five Kiso texts beginning with HP.
    const CalcInputTexts input{bytes(F::Level),   bytes(F::AtKotai), bytes(F::DfKotai), bytes(F::SpKotai),
                               bytes(F::AgKotai), bytes(F::HpKiso),  bytes(F::AtKiso),  bytes(F::DfKiso),
                               bytes(F::SpKiso),  bytes(F::AgKiso)};
    return CalcParameterTexts(input, species);
}

std::optional<CalcField> CalcFieldNamed(std::string_view name) {
    for (int i = 0; i < CalcFieldCount; ++i)
        if (name == CalcFieldControl(static_cast<CalcField>(i)).name)
            return static_cast<CalcField>(i);
    return std::nullopt;
}

std::vector<ShownText> CalcPage::shownResults(const SpeciesRecord* species) const {
    CalcOutputTexts o = results(species);
    return {{"hpKotaiLabel", std::move(o.hpKotai)},
            {"hpKisoLevelLabel", std::move(o.hpKisoLevel)},
            {"attackKisoLevelLabel", std::move(o.atKisoLevel)},
            {"defenseKisoLevelLabel", std::move(o.dfKisoLevel)},
            {"specialKisoLevelLabel", std::move(o.spKisoLevel)},
            {"speedKisoLevelLabel", std::move(o.agKisoLevel)},
            {"hpParameterLabel", std::move(o.hpParameter)},
            {"attackParameterLabel", std::move(o.atParameter)},
            {"defenseParameterLabel", std::move(o.dfParameter)},
            {"specialAttackParameterLabel", std::move(o.saParameter)},
            {"specialDefenseParameterLabel", std::move(o.sdParameter)},
            {"speedParameterLabel", std::move(o.agParameter)}};
}

std::optional<FieldFault> CalcPage::fault() const {
    std::array<FieldEntry, CalcFieldCount> entries;
    // Entry i describes field i, so the position in the array also identifies the field.
    for (int i = 0; i < CalcFieldCount; ++i)
        entries[static_cast<std::size_t>(i)] = {texts_[static_cast<std::size_t>(i)],
                                                &CalcFieldGroup(static_cast<CalcField>(i))};
    return FirstFaultyField(entries);
}

StatTableExport CalcPage::exportFile(const PageState& state) const {
    using F = CalcField;
    StatFields kotai;
    kotai.AT = number(F::AtKotai);
    kotai.DF = number(F::DfKotai);
    kotai.SP = number(F::SpKotai);
    kotai.AG = number(F::AgKotai);
    StatFields kiso;
    kiso.HP = number(F::HpKiso);
    kiso.AT = number(F::AtKiso);
    kiso.DF = number(F::DfKiso);
    kiso.SP = number(F::SpKiso);
    kiso.AG = number(F::AgKiso);
    const StatTableValues values = MakeStatTableValues(number(F::Level), kotai, kiso);
    const SpeciesTable& table = state.table();
    StatTableExport out;
    out.bytes = WriteStatTable(values, state.sortName(), table, table.SpeciesCount());
    const StatFields& k = values.kisoLevel;
    out.shown = {
        {"hpKotaiLabel", std::to_string(values.kotai.HP)}, {"hpKisoLevelLabel", std::to_string(k.HP)},
        {"attackKisoLevelLabel", std::to_string(k.AT)},    {"defenseKisoLevelLabel", std::to_string(k.DF)},
        {"specialKisoLevelLabel", std::to_string(k.SP)},   {"speedKisoLevelLabel", std::to_string(k.AG)}};
    return out;
}

void CalcPage::applyPreset(const ValuePreset& preset) {
    using F = CalcField;
    // The two halves are independent: a preset that sets only one leaves the other's texts as they
    // were. The level is not touched by either.
    if (preset.setKotai) {
        setText(F::AtKotai, std::to_string(preset.atKotai));
        setText(F::DfKotai, std::to_string(preset.dfKotai));
        setText(F::SpKotai, std::to_string(preset.spKotai));
        setText(F::AgKotai, std::to_string(preset.agKotai));
    }
    if (preset.setKiso) {
        setText(F::HpKiso, std::to_string(preset.hpKiso));
        setText(F::AtKiso, std::to_string(preset.atKiso));
        setText(F::DfKiso, std::to_string(preset.dfKiso));
        setText(F::SpKiso, std::to_string(preset.spKiso));
        setText(F::AgKiso, std::to_string(preset.agKiso));
    }
}

void CalcPage::applyKotaiWord(KotaiWord word) {
    // Replaces the four Kotai texts only; the level and the Kiso fields keep what they held.
    const KotaiValues v = UnpackKotaiWord(word);
    using F = CalcField;
    setText(F::AtKotai, std::to_string(v.AT));
    setText(F::DfKotai, std::to_string(v.DF));
    setText(F::SpKotai, std::to_string(v.SP));
    setText(F::AgKotai, std::to_string(v.AG));
}

} // namespace korvale
