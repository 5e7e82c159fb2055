/*
 * Turns a topic's stored body into paragraphs ready to show, and filters the keyword index by what
 * the user typed. HelpTopicBlocks expects a topic of a file that ParseHelpFile accepted and passes
 * that file to SplitHelpLine for the link titles. The search is separate from it and compares
 * case-folded bytes.
 */
#include "core/help/help_layout.h"

#include <algorithm>

namespace korvale {

namespace {

constexpr std::string_view HeadingMark = "\xE2\x96\xA0"; // ■

// Folds the case of ASCII letters and of full-width Latin letters (Ａ..Ｚ,
// EF BC A1..BA, to ａ..ｚ, EF BD 81..9A); every other byte stays.
std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xEF && i + 2 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xBC) {
            const auto last = static_cast<unsigned char>(out[i + 2]);
            if (last >= 0xA1 && last <= 0xBA) {
                // Ａ (EF BC A1) becomes ａ (EF BD 81). The small letters lie under another middle
                // byte, so both bytes change, while the length stays the same.
                out[i + 1] = static_cast<char>(0xBD);
                out[i + 2] = static_cast<char>(last - 0xA1 + 0x81);
            }
            // Together with the loop's own step this passes the whole three-byte character.
            i += 2;
        }
    }
    return out;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The ideographic space a Japanese input method types.
    constexpr std::string_view Wide = "\xE3\x80\x80";
    while (text.substr(0, Wide.size()) == Wide)
        text.remove_prefix(Wide.size());
    while (text.size() >= Wide.size() && text.substr(text.size() - Wide.size()) == Wide)
        text.remove_suffix(Wide.size());
    return text;
}

} // namespace

std::vector<HelpParagraph> HelpTopicBlocks(const HelpFile& file, const HelpTopic& topic) {
    // One open paragraph from the start keeps back() valid. It is removed at the end if still
    // empty, so an empty body gives no paragraphs.
    std::vector<HelpParagraph> paragraphs(1);
    std::string_view body = topic.body;
    while (true) {
        const std::size_t end = body.find('\n');
        const std::string_view line = body.substr(0, end);
        if (line.empty()) {
            // Several blank lines in a row open only one new paragraph.
            if (!paragraphs.back().lines.empty())
                paragraphs.emplace_back();
        } else {
            HelpLine shown;
            // The mark counts only at the very start of the line and remains in the text of the
            // spans.
            shown.heading = line.substr(0, HeadingMark.size()) == HeadingMark;
            // The parser has checked every link already.
            shown.spans = SplitHelpLine(line, &file).value_or(std::vector<HelpSpan>{{std::string(line), 0}});
            paragraphs.back().lines.push_back(std::move(shown));
        }
        if (end == std::string_view::npos)
            break;
        body.remove_prefix(end + 1);
    }
    if (paragraphs.back().lines.empty())
        paragraphs.pop_back();
    return paragraphs;
}

bool HelpKeywordMatches(std::string_view keyword, std::string_view typed) {
    typed = Trimmed(typed);
    // The typed text may match anywhere inside the keyword, not just at its beginning.
    return typed.empty() || FoldCase(keyword).find(FoldCase(typed)) != std::string::npos;
}

std::vector<int> MatchingHelpKeywords(const std::vector<HelpKeyword>& keywords, std::string_view typed) {
    std::vector<int> out;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (HelpKeywordMatches(keywords[i].keyword, typed))
            out.push_back(static_cast<int>(i));
    return out;
}

} // namespace korvale
