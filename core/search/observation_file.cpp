#include "core/search/observation_file.h"

#include "core/planner/defeat_list_file.h"
#include "core/rules/stat_rules.h"
#include "core/search/program_entry.h"
#include "core/text/field_widths.h"

#include <algorithm>
#include <array>
#include <vector>

namespace korvale {

namespace {

struct FieldRule {
    const char* name; // UTF-8
    const FieldGroup* range;
};

// The twelve fields in row order, with the ranges their entry fields accept.
const std::array<FieldRule, 12> ObservationFields = {{
    {"レベル", &FieldGroups::ObservedLevel},
    {"ＨＰのパラメータ", &FieldGroups::ObservedParam},
    {"こうげきのパラメータ", &FieldGroups::ObservedParam},
    {"ぼうぎょのパラメータ", &FieldGroups::ObservedParam},
    {"とくこうのパラメータ", &FieldGroups::ObservedParam},
    {"とくぼうのパラメータ", &FieldGroups::ObservedParam},
    {"すばやさのパラメータ", &FieldGroups::ObservedParam},
    {"ＨＰのドーピング回数", &FieldGroups::Doping},
    {"こうげきのドーピング回数", &FieldGroups::Doping},
    {"ぼうぎょのドーピング回数", &FieldGroups::Doping},
    {"とくしゅのドーピング回数", &FieldGroups::Doping},
    {"すばやさのドーピング回数", &FieldGroups::Doping},
}};

ListRowReading Refuse(std::string reason) {
    ListRowReading reading;
    reading.reason = std::move(reason);
    return reading;
}

// Digits only; a value past every range stops growing once it is past them all.
bool ReadDigits(std::string_view text, std::int32_t& value) {
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = std::min(value * 10 + (c - '0'), std::int32_t{100000});
    }
    return true;
}

} // namespace

ListRowReading ReadObservationRow(std::string_view line) {
    const std::vector<std::string_view> fields = SplitRowFields(line);
    std::array<std::int32_t, 12> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::int32_t value = 0;
        if (!ReadDigits(fields[i], value))
            return Refuse("数値のはずの項目が数値ではありません");
        if (i < values.size())
            values[i] = value;
    }
    if (fields.size() != values.size())
        return Refuse("数値が12個のはずが " + std::to_string(fields.size()) + " 個あります");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FieldRule& rule = ObservationFields[i];
        if (values[i] < rule.range->min || values[i] > rule.range->max)
            return Refuse(std::string(rule.name) + " " + std::string(fields[i]) + " は" +
                          std::to_string(rule.range->min) + "～" + std::to_string(rule.range->max) +
                          "の範囲外です");
    }
    ProgramEntry entry;
    auto at = [&](std::size_t i) { return static_cast<std::uint16_t>(values[i]); };
    entry.level = at(0);
    entry.observed = {at(1), at(2), at(3), at(4), at(5), at(6)};
    entry.doping = {at(7), at(8), at(9), at(10), at(11)};
    ListRowReading reading;
    reading.ok = true;
    reading.row = FormatProgramEntry(entry);
    return reading;
}

namespace {

bool AllDigits(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number and a name: an observation row holds numbers only.
bool IsSpeciesLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitRowFields(line);
    return fields.size() == 2 && AllDigits(fields[0]) && !AllDigits(fields[1]);
}

} // namespace

ListFileResult ReadObservationFile(std::string_view bytes, const SpeciesTable& table) {
    if (bytes.size() > ListFileMaxBytes)
        return ReadListFile(bytes, ReadObservationRow);
    // The first line that is not blank, and where the line after it starts.
    std::size_t start = 0;
    std::size_t next = 0;
    int lineNumber = 0;
    std::string_view first;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        next = std::min(end + 1, bytes.size());
        first = bytes.substr(start, end - start);
        if (!first.empty() && first.back() == '\r')
            first.remove_suffix(1);
        ++lineNumber;
        if (!SplitRowFields(first).empty())
            break;
        start = next;
    }
    if (start >= bytes.size() || !IsSpeciesLine(first))
        return ReadListFile(bytes, ReadObservationRow);

    const ListRowReading species = ReadDefeatRow(first, table);
    ListFileResult result;
    if (!species.ok) {
        result.errorLine = lineNumber;
        result.errorReason = species.reason;
        return result;
    }
    result = ReadListFile(bytes.substr(next), ReadObservationRow);
    if (!result.ok) {
        if (result.errorLine > 0)
            result.errorLine += lineNumber;
        return result;
    }
    result.species = species.row;
    return result;
}

std::string ObservationFileBytes(const std::vector<std::string>& rows, const SpeciesRecord* species) {
    std::string bytes = species ? std::string(species->name()) + "\r\n" : std::string();
    return bytes + ListFileBytes(rows);
}

} // namespace korvale
