/*
 * Reads a help file into topics, keywords and links, and refuses it as a whole at the first
 * mistake. LoadHelpFile opens and reads the bytes; ParseHelpFile checks the encoding, walks the
 * lines through a small state machine and then resolves the links, which can point forward and so
 * wait until every topic is known. WalkHelpLine holds the link grammar: the parser uses it to
 * check body lines and SplitHelpLine to cut them for display. Stamps from StampHelpFile and
 * LoadHelpFile are built by the same function, so comparing them shows a changed file.
 */
#include "core/help/help_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace korvale {

namespace {

// The largest six-digit number; ParseContext also limits the length to six, so the two must change
// together.
constexpr int MaxContext = 999999;
constexpr std::string_view TopicPrefix = "[topic";
constexpr std::string_view FullWidthSemicolon = "\xEF\xBC\x9B"; // ；
constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";   // U+3000

// Finds the first malformed UTF-8 sequence or control character other than tab,
// CR and LF; returns its byte offset, or npos when the text is clean.
std::size_t FindBadText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
                return i;
            if (c == 0x7F)
                return i;
            ++i;
            continue;
        }
        int length;
        char32_t cp;
        // Lead bytes start at C2 because C0 and C1 could only begin overlong two-byte forms; 80 to
        // BF are continuation bytes and cannot start a character.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return i;
        }
        // Must come before the loop, which reads up to length - 1 bytes past i. A text cut off
        // inside a character is reported at its lead byte.
        if (i + static_cast<std::size_t>(length) > text.size())
            return i;
        for (int k = 1; k < length; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return i;
            // Each continuation byte adds six bits: E3 80 80 gives 3, then C0, then 3000.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Longer overlong forms pass the lead byte test (E0 80 80 would decode to 0), so the
        // finished value is checked too, along with surrogates and the upper end of Unicode.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return i;
        i += static_cast<std::size_t>(length);
    }
    return std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Strips ASCII blanks and the CR of a CRLF ending. Ideographic spaces stay, so a body line made of
// them counts as text and does not separate paragraphs.
std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Takes one blank off either end per turn until none is left, because ASCII and ideographic spaces
// can alternate.
std::string_view Trim(std::string_view text) {
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (StartsWith(text, IdeographicSpace))
            text.remove_prefix(IdeographicSpace.size());
        else if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        else if (text.size() >= IdeographicSpace.size() &&
                 text.substr(text.size() - IdeographicSpace.size()) == IdeographicSpace)
            text.remove_suffix(IdeographicSpace.size());
        else
            return text;
    }
}

// A context number: decimal digits only, 1 to MaxContext.
std::optional<int> ParseContext(std::string_view text) {
    // At most six digits keeps the value far from overflow. Leading zeros are accepted, so 007 is
    // 7, while 000 becomes 0 and fails the range test below.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MaxContext)
        return std::nullopt;
    return value;
}

// Splits at either semicolon in one pass; repeats and empty keywords are dropped.
std::vector<std::string> SplitKeywords(std::string_view text) {
    std::vector<std::string> keywords;
    // Holds views into text, which outlives the set, so repeats are found without copying.
    std::unordered_set<std::string_view> seen;
    std::size_t start = 0;
    std::size_t i = 0;
    auto take = [&](std::size_t end) {
        const std::string_view keyword = Trim(text.substr(start, end - start));
        if (!keyword.empty() && seen.insert(keyword).second)
            keywords.emplace_back(keyword);
    };
    while (i < text.size()) {
        // Stepping byte by byte cannot split a character: neither ';' nor the first byte of the
        // full-width semicolon occurs inside another character of valid UTF-8. "a; b;;a" gives a
        // and b.
        if (text[i] == ';') {
            take(i);
            start = i = i + 1;
        } else if (text.substr(i, FullWidthSemicolon.size()) == FullWidthSemicolon) {
            take(i);
            start = i = i + FullWidthSemicolon.size();
        } else {
            ++i;
        }
    }
    // The last keyword has no semicolon after it.
    take(text.size());
    return keywords;
}

// Leaves file unset, which is how LoadHelpFile recognises a failed parse.
HelpParseResult Fail(int line, std::string message) {
    HelpParseResult result;
    result.error = std::move(message);
    result.errorLine = line;
    return result;
}

// A link met while reading lines, kept until all topics are known. Its line number serves both the
// error message and the grouping of links that share a line.
struct PendingLink {
    int line;
    int context;
    std::size_t topic;     // index of the topic that holds the link
    std::size_t lineBytes; // of the line that holds the link
    bool titled;           // shown under the title of the topic it leads to
};

std::string LineTooLong() {
    return "1行が長すぎます(" + std::to_string(HelpLineMaxBytes) + "バイトまでにしてください)";
}

std::string TopicTooLong() {
    return "トピックが長すぎます(1トピック" + std::to_string(HelpTopicMaxBytes / 1024) + "KB、" +
           std::to_string(HelpTopicMaxLines) + "行までにしてください)";
}

} // namespace

// The pointer leads into topics and is good only while that vector stays unchanged. ParseHelpFile
// also calls this while still reading, to detect a repeated number.
const HelpTopic* HelpFile::Find(int context) const {
    const auto found = byContext_.find(context);
    return found == byContext_.end() ? nullptr : &topics[found->second];
}

std::vector<HelpKeyword> HelpFile::KeywordIndex() const {
    // The map supplies the byte order. Topics are visited in file order and SplitKeywords has
    // dropped repeats, so no context appears twice under a keyword.
    std::map<std::string, std::vector<int>> index;
    for (const HelpTopic& topic : topics)
        for (const std::string& keyword : topic.keywords)
            index[keyword].push_back(topic.context);
    std::vector<HelpKeyword> keywords;
    keywords.reserve(index.size());
    for (auto& [keyword, contexts] : index)
        keywords.push_back({keyword, std::move(contexts)});
    return keywords;
}

namespace {

// Walks the plain text and links of one body line: `text(piece)` for plain
// text, `link(context, label)` for a link (label empty when it has none).
// False if the line holds a malformed link.
template <typename Text, typename Link> bool WalkHelpLine(std::string_view line, Text text, Link link) {
    while (!line.empty()) {
        // A "]]" without "[[" before it stays plain text.
        const std::size_t open = line.find("[[");
        if (open == std::string_view::npos) {
            text(line);
            break;
        }
        if (open > 0)
            text(line.substr(0, open));
        const std::size_t close = line.find("]]", open + 2);
        // The callbacks may already have run for earlier pieces of this line, so the caller must
        // discard what they collected when the result is false.
        if (close == std::string_view::npos)
            return false;
        std::string_view inside = line.substr(open + 2, close - open - 2);
        std::string_view label;
        // Only the first bar separates, so a label may contain more of them. "[[6|this text]]"
        // gives context 6 and that label; "[[6|]]" is refused, since an empty label tells the
        // callback that there was no bar.
        if (const std::size_t bar = inside.find('|'); bar != std::string_view::npos) {
            label = Trim(inside.substr(bar + 1));
            inside = inside.substr(0, bar);
            if (label.empty())
                return false;
        }
        const std::optional<int> context = ParseContext(Trim(inside));
        if (!context)
            return false;
        link(*context, label);
        line.remove_prefix(close + 2);
    }
    return true;
}

} // namespace

std::optional<std::vector<HelpSpan>> SplitHelpLine(std::string_view line, const HelpFile* file) {
    std::vector<HelpSpan> spans;
    const bool wellFormed = WalkHelpLine(
        line,
        [&spans](std::string_view piece) {
            spans.push_back({std::string(piece), 0});
        },
        [&spans, file](int context, std::string_view label) {
            HelpSpan link{std::string(label), context};
            // The text stays empty when no file is given or the topic is unknown. Lines of a file
            // that ParseHelpFile accepted always find a title here.
            if (link.text.empty() && file)
                if (const HelpTopic* target = file->Find(context))
                    link.text = target->title;
            spans.push_back(std::move(link));
        });
    if (!wellFormed)
        return std::nullopt;
    return spans;
}

// Works in two passes: the lines build the topics and queue the links, then the links are checked
// against the finished topics. A failure in either returns at once and drops the partly built
// file.
HelpParseResult ParseHelpFile(std::string_view text) {
    // A byte order mark left in place would keep a topic line at the very start from being
    // recognised.
    if (StartsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // Done before any line is read, so that the later steps can rely on whole characters. The
    // reported line is one more than the number of newlines before the bad byte.
    if (const std::size_t bad = FindBadText(text); bad != std::string_view::npos) {
        const int line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(bad), '\n'));
        return Fail(line, "UTF-8の文字として読めない部分があります");
    }

    enum class State { BeforeFirstTopic, Header, Body };
    State state = State::BeforeFirstTopic;
    HelpFile file;
    std::vector<std::string> body;
    std::vector<PendingLink> links;
    int topicLine = 0;
    std::size_t topicBytes = 0; // header and body lines of the topic so far
    std::size_t topicLines = 0; // body lines of the topic so far
    std::size_t blankLines = 0; // blank body lines not yet counted
    std::size_t keywordCount = 0;
    bool haveKeywords = false;

    // Closes the topic being read: checks its title and joins its body. It works on topics.back()
    // and the shared body buffer, so it must run before the next topic is appended.
    auto finishTopic = [&]() -> std::optional<HelpParseResult> {
        if (state == State::BeforeFirstTopic)
            return std::nullopt;
        HelpTopic& topic = file.topics.back();
        if (topic.title.empty())
            return Fail(topicLine, "トピックに title: の行がありません");
        // Blank lines at the ends can only be told from those between paragraphs once the whole
        // body is there, so they are dropped here.
        while (!body.empty() && body.back().empty())
            body.pop_back();
        std::size_t first = 0;
        while (first < body.size() && body[first].empty())
            ++first;
        for (std::size_t i = first; i < body.size(); ++i) {
            if (i > first)
                topic.body += '\n';
            topic.body += body[i];
        }
        body.clear();
        return std::nullopt;
    };

    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a final newline the remaining text is the last line, and emptying it ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view line = TrimRight(raw);
        // Long lines and topics are what make a page slow to lay out.
        if (line.size() > HelpLineMaxBytes)
            return Fail(lineNo, LineTooLong());

        // Skipped in every state, so a comment inside a header does not end it and one inside a
        // body adds nothing to the topic's size.
        if (StartsWith(line, "#"))
            continue;
        // Tested before the state switch, so no body line can begin with this prefix.
        if (StartsWith(line, TopicPrefix)) {
            if (auto failed = finishTopic())
                return *failed;
            std::string_view rest = line.substr(TopicPrefix.size());
            // The empty test protects back() and front(). Requiring a blank after the prefix
            // refuses a line such as "[topics 3]".
            if (rest.empty() || rest.back() != ']' || (rest.front() != ' ' && rest.front() != '\t'))
                return Fail(lineNo, "トピック行は [topic 番号] の形で書いてください");
            const std::optional<int> context = ParseContext(Trim(rest.substr(0, rest.size() - 1)));
            if (!context)
                return Fail(lineNo, "トピックの番号は1～999999の数字で書いてください");
            if (file.Find(*context))
                return Fail(lineNo, "トピック " + std::to_string(*context) + " が二度あります");
            if (file.topics.size() == HelpMaxTopics)
                return Fail(lineNo, "トピックが多すぎます(" + std::to_string(HelpMaxTopics) +
                                        "個までにしてください)");
            // The size before push_back is the index the new topic will have. An index, unlike a
            // pointer, stays right when the vector grows.
            file.byContext_.emplace(*context, file.topics.size());
            file.topics.push_back({});
            file.topics.back().context = *context;
            topicBytes = 0;
            topicLines = 0;
            blankLines = 0;
            state = State::Header;
            topicLine = lineNo;
            haveKeywords = false;
            continue;
        }

        switch (state) {
        case State::BeforeFirstTopic:
            if (!Trim(line).empty())
                return Fail(lineNo, "最初のトピック行より前に本文があります");
            break;
        case State::Header: {
            // Trim makes a line of ideographic spaces end the header as well. A topic that never
            // gets such a line simply has an empty body.
            if (Trim(line).empty()) {
                state = State::Body;
                break;
            }
            HelpTopic& topic = file.topics.back();
            topicBytes += line.size() + 1;
            if (StartsWith(line, "title:")) {
                // A filled title doubles as the sign that the line was seen, since an empty one
                // fails at once. Keywords may be empty and need their own flag.
                if (!topic.title.empty())
                    return Fail(lineNo, "title: の行が二度あります");
                topic.title = std::string(Trim(line.substr(6)));
                if (topic.title.empty())
                    return Fail(lineNo, "title: のあとにトピックの題名がありません");
            } else if (StartsWith(line, "keywords:")) {
                if (haveKeywords)
                    return Fail(lineNo, "keywords: の行が二度あります");
                haveKeywords = true;
                topic.keywords = SplitKeywords(line.substr(9));
                // The count runs on through the whole file, so a keyword listed by two topics
                // counts twice.
                if ((keywordCount += topic.keywords.size()) > HelpMaxKeywords)
                    return Fail(lineNo, "キーワードが多すぎます(ファイル全体で" +
                                            std::to_string(HelpMaxKeywords) + "個までにしてください)");
            } else {
                return Fail(lineNo,
                            "見出しには title: と keywords: の行だけを書き、空行で本文と分けてください");
            }
            break;
        }
        case State::Body: {
            // Blank lines count once something follows them: those at the end are dropped.
            topicBytes += line.size() + 1;
            if (line.empty()) {
                ++blankLines;
            } else {
                // For a, two blank lines and b the count goes to 1, stays there, then becomes 4.
                topicLines += blankLines + 1;
                blankLines = 0;
            }
            if (topicBytes > HelpTopicMaxBytes || topicLines > HelpTopicMaxLines)
                return Fail(lineNo, TopicTooLong());
            // Plain text needs no work here; the walk is for checking the links and queueing them.
            const bool wellFormed = WalkHelpLine(
                line, [](std::string_view) {},
                [&](int context, std::string_view label) {
                    links.push_back({lineNo, context, file.topics.size() - 1, line.size(), label.empty()});
                });
            if (!wellFormed)
                return Fail(lineNo, "リンクは [[番号]] または [[番号|文字]] の形で書いてください");
            body.emplace_back(line);
            break;
        }
        }
    }
    // No topic line follows the last topic, so it is closed here.
    if (auto failed = finishTopic())
        return *failed;
    if (file.topics.empty())
        return Fail(0, "トピックがひとつもありません");
    // A link without words of its own shows the title it leads to, which counts
    // toward the size of the topic that shows it.
    std::vector<std::size_t> shownBytes(file.topics.size());
    for (std::size_t i = 0; i < file.topics.size(); ++i)
        shownBytes[i] = file.topics[i].body.size();
    int shownLine = 0;
    std::size_t shownLineBytes = 0;
    for (const PendingLink& link : links) {
        const HelpTopic* target = file.Find(link.context);
        if (!target)
            return Fail(link.line, "リンク先のトピック " + std::to_string(link.context) + " がありません");
        if (!link.titled)
            continue;
        // Links were queued in reading order, so those of one line are neighbours and a new number
        // restarts the sum. Lines count from 1, so the initial 0 matches none.
        if (link.line != shownLine) {
            shownLine = link.line;
            shownLineBytes = link.lineBytes;
        }
        // The sum starts from the line as written, brackets included: a line of 1990 bytes with
        // one link to a 12-byte title gives 2002 and is refused.
        if ((shownLineBytes += target->title.size()) > HelpLineMaxBytes)
            return Fail(link.line, LineTooLong());
        if ((shownBytes[link.topic] += target->title.size()) > HelpTopicMaxBytes)
            return Fail(link.line, TopicTooLong());
    }

    HelpParseResult result;
    result.file = std::move(file);
    return result;
}

namespace {

HelpFileStamp StampOf(const struct stat& info) {
    HelpFileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    // The seconds are widened before the multiplication so that it is done in 64 bits.
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // The change time moves even when a program sets the modification time back, so such a rewrite
    // still alters the stamp.
    stamp.changedNs = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

} // namespace

std::optional<HelpFileStamp> StampHelpFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return StampOf(info);
}

HelpLoadResult LoadHelpFile(const std::string& path, HelpFileStamp* stamp) {
    HelpLoadResult result;
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, O_NOCTTY keeps a terminal from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return result;
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds even if the path is
    // replaced meanwhile. The result keeps its initial status, CannotOpen.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return result;
    }
    // Set before the size and content checks, so a refused file leaves its stamp too. It stays
    // untouched if nothing suitable was opened.
    if (stamp)
        *stamp = StampOf(info);
    const auto tooLarge = [&result] {
        result.status = HelpLoadStatus::Malformed;
        result.parse.error =
            "ファイルが大きすぎます(" + std::to_string(HelpFileMaxBytes / 1024) + "KBまでにしてください)";
        return result;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > HelpFileMaxBytes) {
        ::close(fd);
        return tooLarge();
    }
    // Read to the end, as the file may have grown since it was looked at.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    // The spare byte lets an unchanged file reach its end without growing the buffer: 100 bytes
    // get room for 101, and the read after them returns 0.
    std::size_t length = 0;
    bool failed = false;
    for (;;) {
        // A read into no room would return 0 and look like the end of the file. The cap is one
        // byte above the limit, just enough to notice a file that is too large.
        if (length == text.size())
            text.resize(std::min(text.size() * 2, HelpFileMaxBytes + 1));
        const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        length += static_cast<std::size_t>(n);
        if (length > HelpFileMaxBytes)
            break;
    }
    ::close(fd);
    // A read error is reported as CannotOpen; Malformed means that the size or the content was
    // refused.
    if (failed)
        return result;
    if (length > HelpFileMaxBytes)
        return tooLarge();
    text.resize(length);
    result.parse = ParseHelpFile(text);
    result.status = result.parse.file ? HelpLoadStatus::Ok : HelpLoadStatus::Malformed;
    return result;
}

} // namespace korvale
