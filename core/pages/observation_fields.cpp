#include "core/pages/observation_fields.h"

namespace korvale {

const FieldGroup& ObservationFieldGroup(int field) {
    if (field == 0)
        return FieldGroups::ObservedLevel;
    return field <= 6 ? FieldGroups::ObservedParam : FieldGroups::Doping;
}

const char* ObservationFieldName(int field) {
    static constexpr const char* Names[ObservationFieldCount] = {"観察レベル",
                                                                 "ＨＰ 観察パラメータ",
                                                                 "こうげき 観察パラメータ",
                                                                 "ぼうぎょ 観察パラメータ",
                                                                 "とくこう 観察パラメータ",
                                                                 "とくぼう 観察パラメータ",
                                                                 "すばやさ 観察パラメータ",
                                                                 "ＨＰ ドーピング回数",
                                                                 "こうげき ドーピング回数",
                                                                 "ぼうぎょ ドーピング回数",
                                                                 "とくしゅ ドーピング回数",
                                                                 "すばやさ ドーピング回数"};
    return field >= 0 && field < ObservationFieldCount ? Names[field] : "";
}

ObservationRowResult ObservationRowFromFields(const ObservationTexts& texts) {
    std::array<FieldEntry, ObservationFieldCount> entries;
    for (int i = 0; i < ObservationFieldCount; ++i)
        entries[static_cast<std::size_t>(i)] = {texts[static_cast<std::size_t>(i)],
                                                &ObservationFieldGroup(i)};
    ObservationRowResult out;
    out.fault = FirstFaultyField(entries);
    if (out.fault)
        return out;
    auto n = [&](int i) {
        return FieldTextNumber(texts[static_cast<std::size_t>(i)], ObservationFieldGroup(i));
    };
    ProgramEntry e;
    e.level = n(0);
    e.observed = {n(1), n(2), n(3), n(4), n(5), n(6)};
    e.doping = {n(7), n(8), n(9), n(10), n(11)};
    out.row = FormatProgramEntry(e);
    return out;
}

ObservationTexts ObservationFieldsOfRow(std::string_view row) {
    const ProgramEntry e = ParseProgramEntry(row);
    const std::uint16_t v[] = {e.level,       e.observed.HP, e.observed.AT, e.observed.DF,
                               e.observed.SA, e.observed.SD, e.observed.AG, e.doping.HP,
                               e.doping.AT,   e.doping.DF,   e.doping.SP,   e.doping.AG};
    ObservationTexts out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::to_string(v[i]);
    return out;
}

std::vector<ProgramEntry> ObservationsOfRows(const std::vector<std::string>& rows) {
    std::vector<ProgramEntry> out;
    out.reserve(rows.size());
    for (const std::string& row : rows)
        out.push_back(ParseProgramEntry(row));
    return out;
}

const FieldGroup& CheckFieldGroup(int field) {
    return field == 0 ? FieldGroups::ObservedLevel : FieldGroups::ObservedParam;
}

const char* CheckFieldName(int field) {
    static constexpr const char* Names[CheckFieldCount] = {
        "捕まえたレベル",      "ＨＰ パラメータ",     "こうげき パラメータ", "ぼうぎょ パラメータ",
        "とくこう パラメータ", "とくぼう パラメータ", "すばやさ パラメータ"};
    return field >= 0 && field < CheckFieldCount ? Names[field] : "";
}

CheckInput CheckInputFromFields(const CheckTexts& texts) {
    std::array<FieldEntry, CheckFieldCount> entries;
    for (int i = 0; i < CheckFieldCount; ++i)
        entries[static_cast<std::size_t>(i)] = {texts[static_cast<std::size_t>(i)], &CheckFieldGroup(i)};
    CheckInput out;
    out.fault = FirstFaultyField(entries);
    auto n = [&](int i) { return FieldTextNumber(texts[static_cast<std::size_t>(i)], CheckFieldGroup(i)); };
    out.level = n(0);
    out.observed = {n(1), n(2), n(3), n(4), n(5), n(6)};
    return out;
}

} // namespace korvale
