#pragma once
// The help file korvale.hlp: UTF-8 text with one topic per context number.
//
//   # A comment: any line that starts with '#'.
//   [topic 3]
//   title: ケルナドの一覧
//   keywords: 一覧; 選択
//
//   Body text. A blank line starts a new paragraph; a line that starts
//   with ■ is shown as a small heading.
//   [[6]] links to topic 6 under its title, [[6|this text]] under other words.
//
// The header lines (title, keywords) follow the topic line directly and end
// at the first blank line; the body runs to the next topic line. Every topic
// needs a title; context numbers are unique and every link must name a topic
// of the file, so that a help file with a typo is refused as a whole instead
// of showing a dead page. What one topic costs to show is bounded: a line may
// show at most HelpLineMaxBytes bytes, a topic at most HelpTopicMaxBytes in at
// most HelpTopicMaxLines lines (a link without words of its own shows the
// title it leads to, which counts). A file holds at most HelpMaxTopics topics
// and HelpMaxKeywords keywords, counted topic by topic, so that its lists fill
// at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvale {

struct HelpTopic {
    int context = 0;
    std::string title;
    std::vector<std::string> keywords;
    std::string body; // lines joined with '\n', no blank lines at either end
};

struct HelpKeyword {
    std::string keyword;
    std::vector<int> contexts; // topics that list the keyword, in file order
};

inline constexpr std::size_t HelpLineMaxBytes = 2000;
inline constexpr std::size_t HelpTopicMaxBytes = 16 * 1024;
inline constexpr std::size_t HelpTopicMaxLines = 1000;
inline constexpr std::size_t HelpMaxTopics = 1000;
inline constexpr std::size_t HelpMaxKeywords = 5000;

struct HelpParseResult;

class HelpFile {
  public:
    std::vector<HelpTopic> topics; // in file order; filled by ParseHelpFile only

    // The topic with that context number, found in constant time.
    const HelpTopic* Find(int context) const;
    // Every keyword once, in byte order of its UTF-8 text.
    std::vector<HelpKeyword> KeywordIndex() const;

  private:
    friend HelpParseResult ParseHelpFile(std::string_view text);
    std::unordered_map<int, std::size_t> byContext_; // context -> index in topics
};

// A piece of a body line: plain text, or a link to a topic (link != 0).
struct HelpSpan {
    std::string text;
    int link = 0;
};

// Splits one body line into text and links; link texts are filled in from the
// file's titles. Returns nothing if the line holds a malformed link.
std::optional<std::vector<HelpSpan>> SplitHelpLine(std::string_view line, const HelpFile* file = nullptr);

struct HelpParseResult {
    std::optional<HelpFile> file;
    std::string error; // UTF-8, for the user; empty when file is set
    int errorLine = 0; // 1-based, 0 when the error concerns the whole file
};

HelpParseResult ParseHelpFile(std::string_view text);

enum class HelpLoadStatus { Ok, CannotOpen, Malformed };

struct HelpLoadResult {
    HelpLoadStatus status = HelpLoadStatus::CannotOpen;
    HelpParseResult parse;
};

// Help files are small (the shipped one has 17 KB); anything larger than this
// is not one, and reading it would hold up the first request.
inline constexpr std::size_t HelpFileMaxBytes = 256 * 1024;

// What tells one state of a file from another: a file put in place, rewritten
// or touched gets a different stamp.
struct HelpFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    friend bool operator==(const HelpFileStamp&, const HelpFileStamp&) = default;
};

// The stamp of the file at `path` now; nothing when it is not a plain file.
std::optional<HelpFileStamp> StampHelpFile(const std::string& path);

// Opens the file without waiting (a pipe or a device is no help file), checks
// what was opened and reads it; `stamp` is that of the file read.
HelpLoadResult LoadHelpFile(const std::string& path, HelpFileStamp* stamp = nullptr);

} // namespace korvale
