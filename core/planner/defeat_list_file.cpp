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

// A name written in a file names the species whose name has the same bytes,
// or the same characters: some characters have two codes in code page 932
// (e.g. 纊 both 0xED40 and 0xFA5C), and a name that went through Unicode, as
// every row the list shows does, comes back with the other one.
bool SameName(std::string_view written, std::string_view name) {
    if (written == name)
        return true;
    if (written.empty() || name.empty())
        return false;
    const std::string a = Utf8FromCp932(written);
    const std::string b = Utf8FromCp932(name);
    constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // a byte that is no character
    return !a.empty() && a == b && a.find(Replacement) == std::string::npos;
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
    const std::string numberText = number < 1000 ? std::to_string(number) : EchoedText(digits);
    const SpeciesRecord* first = nullptr;
    for (const SpeciesRecord& r : table.records) {
        if (r.OldNo != number)
            continue;
        if (SameName(fields[1], SpeciesName(r))) {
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
    // A file saved as UTF-8 shows the very name the message would give.
    if (IsUtf8BeyondAscii(fields[1])) {
        const std::string asShiftJis = Cp932FromUtf8(fields[1]);
        for (const SpeciesRecord& r : table.records)
            if (r.OldNo == number && SameName(asShiftJis, SpeciesName(r)))
                return Refuse(Utf8FileReason);
    }
    return Refuse("番号 " + numberText + " のケルナドは「" + Utf8FromCp932(SpeciesName(*first)) + "」です");
}

ListFileResult ReadDefeatListFile(std::string_view bytes, const SpeciesTable& table) {
    return ReadListFile(bytes, [&table](std::string_view line) { return ReadDefeatRow(line, table); });
}

} // namespace korvale
