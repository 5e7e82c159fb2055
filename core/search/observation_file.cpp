#include "core/search/observation_file.h"

#include "core/planner/defeat_list_file.h"
#include "core/rules/stat_rules.h"
#include "core/search/observation.h"
#include "core/text/field_widths.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace korvale {

namespace {

struct FieldRule {
    const char* name; // UTF-8
    const FieldGroup* range;
};

// The twelve fields in row order, with the ranges their entry fields accept,
// then the five base points gained that a row may carry.
constexpr std::size_t PlainFields = 12;
const std::array<FieldRule, 17> ObservationFields = {{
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
    {"ＨＰの倒したケルナドの基礎ポイント", &FieldGroups::GainedKiso},
    {"こうげきの倒したケルナドの基礎ポイント", &FieldGroups::GainedKiso},
    {"ぼうぎょの倒したケルナドの基礎ポイント", &FieldGroups::GainedKiso},
    {"とくしゅの倒したケルナドの基礎ポイント", &FieldGroups::GainedKiso},
    {"すばやさの倒したケルナドの基礎ポイント", &FieldGroups::GainedKiso},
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
    std::array<std::int32_t, 17> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::int32_t value = 0;
        if (!ReadDigits(fields[i], value))
            return Refuse("数値のはずの項目が数値ではありません");
        if (i < values.size())
            values[i] = value;
    }
    if (fields.size() < PlainFields)
        return Refuse("数値が12個のはずが " + std::to_string(fields.size()) + " 個あります");
    if (fields.size() != PlainFields && fields.size() != values.size())
        return Refuse("数値が12個（倒したケルナドの基礎ポイントがあれば17個）のはずが " +
                      std::to_string(fields.size()) + " 個あります");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldRule& rule = ObservationFields[i];
        if (values[i] < rule.range->min || values[i] > rule.range->max)
            return Refuse(std::string(rule.name) + " " + EchoedText(fields[i]) + " は" +
                          std::to_string(rule.range->min) + "～" + std::to_string(rule.range->max) +
                          "の範囲外です");
    }
    Observation entry;
    auto at = [&](std::size_t i) { return static_cast<std::uint16_t>(values[i]); };
    entry.level = at(0);
    entry.observed = {at(1), at(2), at(3), at(4), at(5), at(6)};
    entry.doping = {at(7), at(8), at(9), at(10), at(11)};
    entry.gained = {at(12), at(13), at(14), at(15), at(16)};
    ListRowReading reading;
    reading.ok = true;
    reading.row = FormatObservationRow(entry);
    return reading;
}

namespace {

bool AllDigits(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool NamesASpecies(std::string_view digits, const SpeciesTable& table) {
    int number = 0;
    for (char c : digits)
        number = std::min(number * 10 + (c - '0'), 1000);
    return std::any_of(table.records.begin(), table.records.end(),
                       [number](const SpeciesRecord& r) { return r.OldNo == number; });
}

// The first line that is not blank names the species when it is a number and
// a name and no observation row (which holds twelve numbers). A name may be
// all digits ("001 5"): such a line names the species when its number is one
// of the table's; otherwise it is read as a row, as files without a species
// line always were.
std::optional<ListRowReading> ReadSpeciesLine(std::string_view line, const SpeciesTable& table) {
    const std::vector<std::string_view> fields = SplitRowFields(line);
    if (fields.size() < 2 || fields.size() == 12 || !AllDigits(fields[0]))
        return std::nullopt;
    if (fields.size() == 2) {
        if (AllDigits(fields[1]) && !NamesASpecies(fields[0], table))
            return std::nullopt;
        return ReadDefeatRow(line, table);
    }
    // A number, a word and more: a species line with words after the name,
    // unless the words look like the numbers of a mistyped row.
    if (AllDigits(fields[1]) ||
        std::all_of(fields.begin() + 2, fields.end(), [](std::string_view f) { return AllDigits(f); }))
        return std::nullopt;
    return Refuse("名前のあとに余計な文字があります（ケルナドの行は「番号 名前」だけのはずです）");
}

} // namespace

ListFileResult ReadObservationFile(std::string_view bytes, const SpeciesTable& table) {
    return ReadListFile(bytes, ReadObservationRow,
                        [&table](std::string_view line) { return ReadSpeciesLine(line, table); });
}

std::string ObservationFileBytes(const std::vector<std::string>& rows, const SpeciesRecord* species) {
    std::string bytes = species ? std::string(species->name()) + "\r\n" : std::string();
    return bytes + ListFileBytes(rows);
}

} // namespace korvale
