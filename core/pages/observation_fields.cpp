#include "core/pages/observation_fields.h"

#include "core/search/candidate_rows.h"

#include <algorithm>
#include <stdexcept>

namespace korvale {

namespace {

// The surface's field at that place; throws std::out_of_range past its fields.
const Control& FieldOf(Surface surface, int field) {
    static const std::array<std::vector<const Control*>, SurfaceCount> fields = [] {
        std::array<std::vector<const Control*>, SurfaceCount> all;
        for (int s = 0; s < SurfaceCount; ++s)
            all[static_cast<std::size_t>(s)] = SurfaceFields(static_cast<Surface>(s));
        return all;
    }();
    if (field < 0)
        throw std::out_of_range("no field " + std::to_string(field));
    return *fields[static_cast<std::size_t>(surface)].at(static_cast<std::size_t>(field));
}

} // namespace

const Control& ObservationFieldControl(int field) {
    return FieldOf(Surface::ProgramPage, field);
}

const FieldGroup& ObservationFieldGroup(int field) {
    return *ObservationFieldControl(field).group;
}

const char* ObservationFieldName(int field) {
    return ObservationFieldControl(field).accessibleName;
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

std::array<std::uint16_t, 5> GainedValues(const GainedKiso& g) {
    return {g.HP, g.AT, g.DF, g.SP, g.AG};
}

} // namespace

std::string ObservationRowToolTip(std::string_view row) {
    const Observation e = ParseObservationRow(row);
    std::string text = std::string(ObservationLevelLabel) + " " + std::to_string(e.level) + "\n" +
                       ObservationParametersLabel + ": " + NamedParameters(e.observed) + "\n" +
                       ObservationDopingLabel + ": " + NamedBasePointStats(e.doping);
    if (e.gained.any())
        text += std::string("\n") + ObservationGainedLabel() + ": " + NamedBasePointStats(e.gained);
    return text;
}

const char* ObservationGainedLabel() {
    return ControlNamed("gainedKisoDialog").text;
}

namespace {

template <typename... Values> std::string Spaced(Values... values) {
    std::string out;
    ((out += (out.empty() ? "" : " ") + std::to_string(values)), ...);
    return out;
}

} // namespace

std::vector<LabelledCell> ObservationRowCells(std::string_view row) {
    const Observation e = ParseObservationRow(row);
    const auto& p = e.observed;
    const auto& d = e.doping;
    std::vector<LabelledCell> cells = {
        {ObservationLevelLabel, std::to_string(e.level)},
        {ObservationParametersLabel, Spaced(p.HP, p.AT, p.DF, p.SA, p.SD, p.AG)},
        {ObservationDopingLabel, Spaced(d.HP, d.AT, d.DF, d.SP, d.AG)},
    };
    if (e.gained.any()) {
        const auto& g = e.gained;
        cells.push_back({ObservationGainedLabel(), Spaced(g.HP, g.AT, g.DF, g.SP, g.AG)});
    }
    return cells;
}

const Control& GainedFieldControl(int field) {
    return FieldOf(Surface::GainedDialog, field);
}

const FieldGroup& GainedFieldGroup() {
    return *GainedFieldControl(0).group;
}

const char* GainedFieldLabel(int field) {
    // The caption beside "gainedHPEdit" is "gainedHPCaption".
    std::string name = GainedFieldControl(field).name;
    name.replace(name.size() - 4, 4, "Caption");
    return ControlNamed(name).text;
}

std::string GainedFieldName(int field) {
    return GainedFieldControl(field).accessibleName;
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
    // The sums can outgrow a field, so each is cut to the group's maximum: with a maximum of
    // 65535, 70000 becomes 65535 while 1200 stays.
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

const Control& CheckFieldControl(int field) {
    return FieldOf(Surface::CheckPage, field);
}

const FieldGroup& CheckFieldGroup(int field) {
    return *CheckFieldControl(field).group;
}

const char* CheckFieldName(int field) {
    return CheckFieldControl(field).accessibleName;
}

CheckInput CheckInputFromFields(const CheckTexts& texts) {
    std::array<FieldEntry, CheckFieldCount> entries;
    for (int i = 0; i < CheckFieldCount; ++i)
        entries[static_cast<std::size_t>(i)] = {texts[static_cast<std::size_t>(i)], &CheckFieldGroup(i)};
    CheckInput out;
    out.fault = FirstFaultyField(entries);
    auto n = [&](int i) { return FieldTextNumber(texts[static_cast<std::size_t>(i)], CheckFieldGroup(i)); };
    // The numbers are filled in even when a field fails, so callers must look at fault before
    // using level or observed.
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
