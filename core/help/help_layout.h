#pragma once
// How a help topic is laid out and how the keyword search matches, for
// every face: a topic is paragraphs of lines, a line of text and links, a
// line that starts with ■ a small heading.

#include "core/help/help_file.h"

#include <string_view>
#include <vector>

namespace korvale {

struct HelpLine {
    bool heading = false;
    std::vector<HelpSpan> spans; // a span's link is 0 for plain text
};

struct HelpParagraph {
    std::vector<HelpLine> lines;
};

// A blank line closes a paragraph.
std::vector<HelpParagraph> HelpTopicBlocks(const HelpFile& file, const HelpTopic& topic);

// Whether a keyword holds the typed text (blanks at either end dropped),
// ignoring the case of Latin letters, narrow or wide. Nothing typed matches all.
bool HelpKeywordMatches(std::string_view keyword, std::string_view typed);

// The indexes of `keywords` that match, in order: the first is the one the
// search lands on; none when nothing matches (no topic is shown then).
std::vector<int> MatchingHelpKeywords(const std::vector<HelpKeyword>& keywords, std::string_view typed);

} // namespace korvale
