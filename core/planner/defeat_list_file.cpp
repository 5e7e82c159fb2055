#include "core/planner/defeat_list_file.h"

#include "core/text/sjis_codec.h"

#include <algorithm>
#include <vector>

namespace korvale {

namespace {

ListRowReading Refuse(std::string reason) {
    ListRowReading reading;
    reading.reason = std::move(reason);
    return reading;
}

// The species name of a display name "%03d %s": what follows the first blank.
std::string_view SpeciesName(const SpeciesRecord& r) {
    const std::string_view display = r.name();
    const std::size_t blank = display.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : display.substr(blank + 1);
}

} // namespace

ListRowReading ReadDefeatRow(std::string_view line, const SpeciesTable& table) {
    const std::vector<std::string_view> fields = SplitRowFields(line);
    if (fields.empty())
        return Refuse("空の行です");
    const std::string_view digits = fields[0];
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Refuse("先頭の番号が数値ではありません");
    if (fields.size() == 1)
        return Refuse("番号のあとに名前がありません");
    if (fields.size() > 2)
        return Refuse("名前のあとに余計な文字があります");

    int number = 0;
    for (char c : digits)
        number = std::min(number * 10 + (c - '0'), 1000);
    const std::string numberText = number < 1000 ? std::to_string(number) : std::string(digits);
    const SpeciesRecord* first = nullptr;
    for (const SpeciesRecord& r : table.records) {
        if (r.OldNo != number)
            continue;
        if (SpeciesName(r) == fields[1]) {
            ListRowReading reading;
            reading.ok = true;
            reading.row = std::string(r.name());
            return reading;
        }
        if (!first)
            first = &r;
    }
    if (!first)
        return Refuse("番号 " + numberText + " のケルナドはいません");
    return Refuse("番号 " + numberText + " のケルナドは「" + Utf8FromCp932(SpeciesName(*first)) + "」です");
}

ListFileResult ReadDefeatListFile(std::string_view bytes, const SpeciesTable& table) {
    return ReadListFile(bytes, [&table](std::string_view line) { return ReadDefeatRow(line, table); });
}

} // namespace korvale
