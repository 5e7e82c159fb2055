#include "core/pages/observation_fields.h"

#include "core/search/candidate_rows.h"

#include <algorithm>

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
    Observation e;
    e.level = n(0);
    e.observed = {n(1), n(2), n(3), n(4), n(5), n(6)};
    e.doping = {n(7), n(8), n(9), n(10), n(11)};
    out.row = FormatObservationRow(e);
    return out;
}

ObservationTexts ObservationFieldsOfRow(std::string_view row) {
    const Observation e = ParseObservationRow(row);
    const std::uint16_t v[] = {e.level,       e.observed.HP, e.observed.AT, e.observed.DF,
                               e.observed.SA, e.observed.SD, e.observed.AG, e.doping.HP,
                               e.doping.AT,   e.doping.DF,   e.doping.SP,   e.doping.AG};
    ObservationTexts out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::to_string(v[i]);
    return out;
}

std::vector<Observation> ObservationsOfRows(const std::vector<std::string>& rows) {
    std::vector<Observation> out;
    out.reserve(rows.size());
    for (const std::string& row : rows)
        out.push_back(ParseObservationRow(row));
    return out;
}

namespace {

constexpr std::array<StatCode, 5> GainedStats = {StatCode::HP, StatCode::AT, StatCode::DF, StatCode::SP,
                                                 StatCode::AG};

std::array<std::uint16_t, 5> GainedValues(const GainedKiso& g) {
    return {g.HP, g.AT, g.DF, g.SP, g.AG};
}

} // namespace

std::string ObservationRowToolTip(std::string_view row) {
    const Observation e = ParseObservationRow(row);
    std::string text = "Lv " + std::to_string(e.level) + "\nパラメータ: " + NamedParameters(e.observed) +
                       "\nドーピング回数: " + NamedBasePointStats(e.doping);
    if (e.gained.any())
        text += "\n倒したケルナドの基礎ポイント: " + NamedBasePointStats(e.gained);
    return text;
}

const FieldGroup& GainedFieldGroup() {
    return FieldGroups::GainedKiso;
}

const char* GainedFieldLabel(int field) {
    return field >= 0 && field < GainedFieldCount ? StatName(GainedStats[static_cast<std::size_t>(field)])
                                                  : "";
}

std::string GainedFieldName(int field) {
    return std::string(GainedFieldLabel(field)) + " 倒したケルナドの基礎ポイント";
}

GainedTexts GainedTextsOfRow(std::string_view row) {
    const auto values = GainedValues(ParseObservationRow(row).gained);
    GainedTexts out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::to_string(values[i]);
    return out;
}

GainedTexts GainedTextsOfTotals(const KisoTotals& t) {
    const std::int64_t totals[] = {t.HP, t.AT, t.DF, t.SP, t.AG};
    GainedTexts out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::to_string(std::clamp<std::int64_t>(totals[i], 0, GainedFieldGroup().max));
    return out;
}

ObservationRowResult ObservationRowWithGained(std::string_view row, const GainedTexts& texts) {
    std::array<FieldEntry, GainedFieldCount> entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {texts[i], &GainedFieldGroup()};
    ObservationRowResult out;
    out.fault = FirstFaultyField(entries);
    if (out.fault)
        return out;
    auto n = [&](std::size_t i) { return FieldTextNumber(texts[i], GainedFieldGroup()); };
    Observation e = ParseObservationRow(row);
    e.gained = {n(0), n(1), n(2), n(3), n(4)};
    out.row = FormatObservationRow(e);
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

namespace korvale {

ObservationRowResult ObservationRowFromCheckFields(const CheckTexts& texts) {
    const CheckInput input = CheckInputFromFields(texts);
    if (input.fault)
        return {input.fault, {}};
    return {std::nullopt, FormatObservationRow({input.level, input.observed, {}, {}})};
}

} // namespace korvale
