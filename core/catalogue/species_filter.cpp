#include "core/catalogue/species_filter.h"

#include "core/text/sjis_codec.h"

#include <algorithm>
#include <cstdint>

namespace korvale {

namespace {

// The code point at the start of `s` and the bytes it takes; a bad sequence
// stands for itself, one byte at a time.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& length) {
    length = Utf8SequenceLength(s);
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (length == 1)
        return b(0) < 0x80 ? b(0) : 0xFFFD;
    if (length == 2 && (b(0) & 0xE0) == 0xC0)
        return (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
    if (length == 3 && (b(0) & 0xF0) == 0xE0)
        return (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    if (length == 4 && (b(0) & 0xF8) == 0xF0)
        return (b(0) & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
    length = 1;
    return 0xFFFD;
}

bool IsSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string SpeciesSearchKey(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 0;
        std::uint32_t cp = NextCodePoint(utf8.substr(i), length);
        i += length;
        if (cp == 0x3000)
            cp = ' ';
        else if (cp >= 0xFF01 && cp <= 0xFF5E) // full-width ASCII
            cp -= 0xFEE0;
        if (cp >= 'A' && cp <= 'Z')
            cp += 'a' - 'A';
        else if (cp >= 0x3041 && cp <= 0x3096) // hiragana: the katakana of the same sound
            cp += 0x60;
        AppendUtf8(out, cp);
    }
    // Spaces around the text are no part of what is looked for.
    const auto first = out.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

bool SpeciesAnswers(std::string_view displayNameUtf8, std::string_view queryUtf8) {
    std::string query = SpeciesSearchKey(queryUtf8);
    if (query.empty())
        return true;
    const std::string name = SpeciesSearchKey(displayNameUtf8);
    // "No.12", "no 12": the number alone.
    if (query.starts_with("no")) {
        std::size_t at = 2;
        while (at < query.size() && (query[at] == '.' || query[at] == ' '))
            ++at;
        if (IsDigits(query.substr(at)))
            query.erase(0, at);
    }
    if (IsDigits(query)) {
        const std::string_view number = std::string_view(name).substr(0, name.find(' '));
        if (!IsDigits(number))
            return false;
        if (number.starts_with(query))
            return true;
        // Typed without the leading zeros: "12" for 012.
        const std::string_view bare = number.substr(std::min(number.find_first_not_of('0'), number.size()));
        return query[0] != '0' && bare.starts_with(query);
    }
    return name.find(query) != std::string::npos;
}

std::vector<int> SpeciesRowsAnswering(const SpeciesTable& table, std::string_view queryUtf8) {
    std::vector<int> rows;
    const bool all = SpeciesSearchKey(queryUtf8).empty();
    for (int i = 0; i < table.SpeciesCount(); ++i)
        if (all ||
            SpeciesAnswers(Utf8FromCp932(table.records[static_cast<std::size_t>(i)].name()), queryUtf8))
            rows.push_back(i);
    return rows;
}

} // namespace korvale
