/*
 * Feeds help text to the parser and checks both what comes out and which line is blamed when
 * nothing does. Most tests build their text in memory, from one small sample or from generated
 * topics sized by the limits in the header. The parsed file then serves topic lookup, the keyword
 * index and the naming of links. The loading tests go through real paths instead, where the kind
 * of file matters before its contents do, and where a stamp taken while loading is compared with
 * one taken later.
 */
#include "core/help/help_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using korvale::HelpFile;
using korvale::HelpLoadStatus;
using korvale::HelpSpan;
using korvale::LoadHelpFile;
using korvale::ParseHelpFile;

namespace {

// Shared by several tests, so an edit here changes their expected values. It mixes a byte order
// mark, CRLF and plain LF endings, and both kinds of semicolon. Topics 3 and 7 have to stay as
// long as topic 1 links to them, since a link to a missing topic makes the whole file fail.
const char* const SmallFile = "\xEF\xBB\xBF# a comment before the first topic\r\n"
                              "\r\n"
                              "[topic 1]\r\n"
                              "title: 目次\r\n"
                              "keywords: 目次; 使い方 ；  一覧 ;;目次\r\n"
                              "\r\n"
                              "\r\n"
                              "最初の段落。\r\n"
                              "# a comment inside the body is skipped\r\n"
                              "[[3]] と [[7|チェックのページ]] を見てください。   \r\n"
                              "\r\n"
                              "二つ目の段落。\r\n"
                              "\r\n"
                              "[topic 3]\n"
                              "title:   一覧  \n"
                              "keywords: 一覧\n"
                              "\n"
                              "一覧の説明。\n"
                              "[topic 7]\n"
                              "title: チェック\n"
                              "\n"
                              "[[1]]へ戻る\n";

// Only builds the path; a test that writes a file there has to remove it.
std::filesystem::path TempPath(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

} // namespace

TEST(HelpFileTest, ParsesTopicsTitlesKeywordsAndBodies) {
    const auto result = ParseHelpFile(SmallFile);
    ASSERT_TRUE(result.file) << result.errorLine << ": " << result.error;
    const HelpFile& file = *result.file;
    ASSERT_EQ(file.topics.size(), 3u);

    const auto* contents = file.Find(1);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->title, "目次");
    // Both semicolons split, blanks around a keyword go, repeats and empties are dropped.
    EXPECT_EQ(contents->keywords, (std::vector<std::string>{"目次", "使い方", "一覧"}));
    // Leading blank lines, comments and trailing blanks are gone; paragraphs stay.
    EXPECT_EQ(contents->body,
              "最初の段落。\n[[3]] と [[7|チェックのページ]] を見てください。\n\n二つ目の段落。");

    EXPECT_EQ(file.Find(3)->title, "一覧");
    // The next topic line ends this body directly, with no blank line between them.
    EXPECT_EQ(file.Find(3)->body, "一覧の説明。");
    // The keywords line is optional; without one the list is empty and the topic is still valid.
    EXPECT_TRUE(file.Find(7)->keywords.empty());
    EXPECT_EQ(file.Find(7)->body, "[[1]]へ戻る");
    EXPECT_EQ(file.Find(2), nullptr);
}

TEST(HelpFileTest, KeywordIndexListsEveryTopicOfAKeywordInFileOrder) {
    const auto result = ParseHelpFile(SmallFile);
    ASSERT_TRUE(result.file);
    const auto index = result.file->KeywordIndex();
    ASSERT_EQ(index.size(), 3u);
    // Strictly ascending order shows two things at once: the index is sorted, and a keyword shared
    // by several topics has a single entry.
    for (std::size_t i = 1; i < index.size(); ++i)
        EXPECT_LT(index[i - 1].keyword, index[i].keyword);
    const auto list =
        std::find_if(index.begin(), index.end(), [](const auto& k) { return k.keyword == "一覧"; });
    ASSERT_NE(list, index.end());
    // Topic 1 and topic 3 both carry this keyword, so its one entry holds both numbers.
    EXPECT_EQ(list->contexts, (std::vector<int>{1, 3}));
}

TEST(HelpFileTest, SplitsLinksAndNamesThemByTitleUnlessLabelled) {
    const auto result = ParseHelpFile(SmallFile);
    ASSERT_TRUE(result.file);
    // The file is passed in so that the unlabelled [[3]] can take the title of topic 3. Text and
    // links alternate, which makes five spans: three of plain text and two links.
    const auto spans = korvale::SplitHelpLine("→[[3]] と [[7|チェックのページ]]。", &*result.file);
    ASSERT_TRUE(spans);
    ASSERT_EQ(spans->size(), 5u);
    EXPECT_EQ((*spans)[0].text, "→");
    // A link of 0 marks plain text, which is why 0 cannot be used as a topic number.
    EXPECT_EQ((*spans)[0].link, 0);
    EXPECT_EQ((*spans)[1].text, "一覧");
    EXPECT_EQ((*spans)[1].link, 3);
    EXPECT_EQ((*spans)[2].text, " と ");
    EXPECT_EQ((*spans)[3].text, "チェックのページ");
    EXPECT_EQ((*spans)[3].link, 7);
    EXPECT_EQ((*spans)[4].text, "。");

    // These fail on their form alone, with no file to look topics up in: unclosed, empty, not a
    // number, an empty label, zero, too large and negative.
    for (const char* bad : {"[[3", "[[]]", "[[x]]", "[[3|]]", "[[0]]", "[[1234567]]", "[[-1]]"})
        EXPECT_FALSE(korvale::SplitHelpLine(bad)) << bad;
}

TEST(HelpFileTest, RefusesMalformedFilesWithTheLineAtFault) {
    struct Case {
        const char* name;
        std::string text;
        // Counted from 1; 0 means the fault belongs to the file as a whole and not to one line.
        int line;
    };
    // The line is where the fault shows. A missing title is blamed on the topic line, an empty one
    // on the title line, and a dead link on the line that holds it. The NUL case gives its length,
    // 24 bytes, because a plain literal would end at the NUL and lose the rest.
    const Case cases[] = {
        {"empty file", "", 0},
        {"only comments", "# nothing\n\n", 0},
        {"text before the first topic", "\nhello\n[topic 1]\ntitle: a\n", 2},
        {"topic line without a number", "[topic]\ntitle: a\n", 1},
        {"topic number not a number", "[topic x1]\ntitle: a\n", 1},
        {"topic number zero", "[topic 0]\ntitle: a\n", 1},
        {"topic number too large", "[topic 1000000]\ntitle: a\n", 1},
        {"topic line without bracket", "[topic 1\ntitle: a\n", 1},
        {"twice the same context", "[topic 1]\ntitle: a\n\n[topic 1]\ntitle: b\n", 4},
        {"no title", "[topic 1]\nkeywords: a\n\nbody\n", 1},
        {"empty title", "[topic 1]\ntitle:   \n", 2},
        {"two titles", "[topic 1]\ntitle: a\ntitle: b\n", 3},
        {"body without blank line", "[topic 1]\ntitle: a\nbody\n", 3},
        {"link to a missing topic", "[topic 1]\ntitle: a\n\nsee [[2]]\n", 4},
        {"unclosed link", "[topic 1]\ntitle: a\n\nsee [[1\n", 4},
        {"broken UTF-8", "[topic 1]\ntitle: a\n\n\xE3\x81\n", 4},
        {"overlong UTF-8", "[topic 1]\ntitle: \xC0\xAF\n", 2},
        {"NUL byte", std::string("[topic 1]\ntitle: a\n\nx\0y\n", 24), 4},
    };
    for (const Case& c : cases) {
        const auto result = ParseHelpFile(c.text);
        EXPECT_FALSE(result.file) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_EQ(result.errorLine, c.line) << c.name;
    }
}

TEST(HelpFileTest, EveryCutOfAGoodFileParsesOrFailsCleanly) {
    // Truncated files (a copy broken off mid-way, mid-character too) must
    // never read past their end.
    const std::string text = SmallFile;
    // The bound includes the full size, so the uncut text is tried as well as the empty one.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        // A copy that ends at the cut, not a view into the whole text, where reading too far would
        // still find valid characters.
        const std::string cut = text.substr(0, n);
        const auto result = ParseHelpFile(cut);
        // Exactly one of the two must hold: a file, or an error text.
        EXPECT_TRUE(result.file.has_value() != !result.error.empty()) << n;
    }
}

TEST(HelpFileTest, LoadingReportsMissingUnreadableAndOversizedFiles) {
    EXPECT_EQ(LoadHelpFile(TempPath("korvale-no-such-help.hlp").string()).status, HelpLoadStatus::CannotOpen);
    // A folder exists but is not a readable file, and is reported like a missing one.
    EXPECT_EQ(LoadHelpFile(std::filesystem::temp_directory_path().string()).status,
              HelpLoadStatus::CannotOpen);

    const auto big = TempPath("korvale-help-too-big.hlp");
    {
        // The inner scope closes the stream, so the data is written out before the file is loaded.
        // The 20 bytes of header and the final newline take the size 21 bytes past the limit.
        std::ofstream out(big, std::ios::binary);
        out << "[topic 1]\ntitle: a\n\n" << std::string(korvale::HelpFileMaxBytes, 'x') << '\n';
    }
    const auto loaded = LoadHelpFile(big.string());
    EXPECT_EQ(loaded.status, HelpLoadStatus::Malformed);
    EXPECT_FALSE(loaded.parse.error.empty());
    // Reached even when a check above fails, because those are EXPECT and not ASSERT.
    std::filesystem::remove(big);
}

TEST(HelpFileTest, ShippedHelpFileHasATopicForEveryContextTheProgramAsksFor) {
    // The path is joined by literal concatenation, so KORVALE_FIXTURES has to be a string literal.
    const auto loaded = LoadHelpFile(KORVALE_FIXTURES "/../../data/korvale.hlp");
    ASSERT_EQ(loaded.status, HelpLoadStatus::Ok) << loaded.parse.errorLine << ": " << loaded.parse.error;
    // The list is kept by hand: a context newly used by the program is covered only once it is
    // added here.
    for (int context : {1, 3, 4, 5, 6, 7, 23, 26}) {
        const auto* topic = loaded.parse.file->Find(context);
        ASSERT_NE(topic, nullptr) << context;
        EXPECT_FALSE(topic->title.empty()) << context;
        // The size is in bytes, and a Japanese character commonly takes three of them in UTF-8.
        EXPECT_GT(topic->body.size(), 200u) << context;
        EXPECT_FALSE(topic->keywords.empty()) << context;
    }
}

namespace {

std::string TopicText(int context, const std::string& title, const std::string& body,
                      const std::string& keywords = {}) {
    std::string text = "[topic " + std::to_string(context) + "]\ntitle: " + title + "\n";
    if (!keywords.empty())
        text += "keywords: " + keywords + "\n";
    return text + "\n" + body + "\n";
}

std::string Lines(std::size_t count, const std::string& line) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

} // namespace

// What one topic costs to show is bounded: files past a limit are refused at the
// line that passes it, files at the limit are read.
TEST(HelpFileTest, LinesTopicsAndListsPastTheirLimitsAreRefusedAtTheLine) {
    using korvale::HelpLineMaxBytes;
    using korvale::HelpTopicMaxBytes;
    const std::string fullLine(HelpLineMaxBytes, 'x');
    const std::string title(HelpLineMaxBytes - 7, 't'); // "title: " and the title fill a line
    // The added 1 is the newline of each full line.
    const std::size_t linesPerTopic = HelpTopicMaxBytes / (HelpLineMaxBytes + 1);
    std::string manyTopics;
    for (std::size_t i = 1; i <= korvale::HelpMaxTopics; ++i)
        manyTopics += "[topic " + std::to_string(i) + "]\ntitle: t\n";
    // Three lines per topic and 250 distinct keywords in each, numbered on across topics so that
    // none repeats. The total meets the limit exactly only while HelpMaxKeywords is a multiple of
    // 250; otherwise the case with one keyword more would not pass the limit.
    std::string keywordLines;
    for (std::size_t i = 0; i < korvale::HelpMaxKeywords / 250; ++i) {
        keywordLines += "[topic " + std::to_string(i + 1) + "]\ntitle: t\nkeywords: ";
        for (std::size_t k = 0; k < 250; ++k)
            keywordLines += std::to_string(i * 250 + k) + ";";
        keywordLines += "\n";
    }
    struct Case {
        const char* name;
        std::string text;
        int line; // 0: read
    };
    const Case cases[] = {
        {"line at the limit", TopicText(1, "a", fullLine), 0},
        {"line one byte longer", TopicText(1, "a", "b\n" + fullLine + "x"), 5},
        {"long comment line", "# " + fullLine + "\n" + TopicText(1, "a", "b"), 1},
        {"topic at the limit", TopicText(1, "a", Lines(linesPerTopic, fullLine)), 0},
        {"topic one line longer", TopicText(1, "a", Lines(linesPerTopic + 1, fullLine)),
         4 + int(linesPerTopic)},
        // Blank lines at the end of a topic are not shown, and do not count.
        {"topic of the most lines", TopicText(1, "a", Lines(korvale::HelpTopicMaxLines, "y") + "\n\n"), 0},
        {"topic of one line more", TopicText(1, "a", Lines(korvale::HelpTopicMaxLines + 1, "y")),
         4 + int(korvale::HelpTopicMaxLines)},
        {"a link shows a title that fills the line", TopicText(1, "a", "[[2]]") + TopicText(2, title, "b"),
         0},
        {"two such links on one line", TopicText(1, "a", "c\n[[2]][[2]]") + TopicText(2, title, "b"), 5},
        {"a labelled link does not show the title",
         TopicText(1, "a", "[[2|x]][[2|y]]") + TopicText(2, title, "b"), 0},
        {"titles shown by links make the topic too long",
         TopicText(1, "a", Lines(linesPerTopic + 1, "[[2]]")) + TopicText(2, title, "b"),
         4 + int(linesPerTopic)},
        {"the most topics", manyTopics, 0},
        {"one topic more", manyTopics + "[topic 9999]\ntitle: t\n", 2 * int(korvale::HelpMaxTopics) + 1},
        {"the most keywords", keywordLines, 0},
        {"one keyword more", keywordLines + "[topic 999]\ntitle: t\nkeywords: more\n",
         3 * int(korvale::HelpMaxKeywords / 250) + 3},
    };
    for (const Case& c : cases) {
        const auto result = ParseHelpFile(c.text);
        if (c.line == 0) {
            EXPECT_TRUE(result.file) << c.name << ": " << result.errorLine << " " << result.error;
        } else {
            EXPECT_FALSE(result.file) << c.name;
            EXPECT_EQ(result.errorLine, c.line) << c.name << ": " << result.error;
        }
    }
}

TEST(HelpFileTest, KeywordsAndTopicsOfALargeFileAreFoundAndSplitAlike) {
    // Either semicolon splits; a full-width one inside a long run of ASCII ones too.
    std::string keywords;
    for (int i = 0; i < 300; ++i)
        keywords += "k" + std::to_string(i) + (i % 2 ? ";" : "；");
    // The first two repeat keywords from the loop and are dropped, so 300 + 1 = 301 remain, with
    // the new one last.
    keywords += "k0;k1 ; last";
    std::string text;
    // Topics are numbered 7, 14 and so on up to 6300, each linking to topic 7, which exists. Only
    // the last one has keywords.
    for (int context = 1; context <= 900; ++context)
        text +=
            TopicText(context * 7, "t" + std::to_string(context), "[[7]]", context == 900 ? keywords : "");
    const auto result = ParseHelpFile(text);
    ASSERT_TRUE(result.file) << result.errorLine << ": " << result.error;
    const auto* topic = result.file->Find(900 * 7);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->title, "t900");
    ASSERT_EQ(topic->keywords.size(), 301u);
    EXPECT_EQ(topic->keywords[0], "k0");
    EXPECT_EQ(topic->keywords[299], "k299");
    EXPECT_EQ(topic->keywords[300], "last");
    // Lies in the gap between topics 7 and 14, so a lookup that settles for a neighbour would show
    // here.
    EXPECT_EQ(result.file->Find(8), nullptr);
    EXPECT_EQ(result.file->Find(7)->title, "t1");
}

TEST(HelpFileTest, OnlyAPlainFileIsReadAndItsStampFollowsItsChanges) {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/tmp/korvale-help-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path path = folder / "korvale.hlp";

    // A pipe with a writer that never writes would hold a read for good.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The reading end has to be opened first: a non-blocking open for writing fails on a pipe that
    // has no reader.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(LoadHelpFile(path.string()).status, HelpLoadStatus::CannotOpen);
    EXPECT_FALSE(korvale::StampHelpFile(path.string()));
    ::close(writer);
    ::close(reader);
    // The same path is used for each kind of file in turn, and creating the link would fail if the
    // pipe were still there.
    std::filesystem::remove(path);

    // Reading this device has no end. The link must be judged by what it points to, since its own
    // name looks like that of an ordinary help file.
    std::filesystem::create_symlink("/dev/zero", path);
    EXPECT_EQ(LoadHelpFile(path.string()).status, HelpLoadStatus::CannotOpen);
    std::filesystem::remove(path);

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the load.
    std::ofstream(path, std::ios::binary) << "[topic 1]\ntitle: a\n";
    korvale::HelpFileStamp read;
    ASSERT_EQ(LoadHelpFile(path.string(), &read).status, HelpLoadStatus::Ok);
    // The stamp filled in by the load equals one taken separately while the file is unchanged, so
    // comparing the two tells whether to read the file again.
    EXPECT_EQ(korvale::StampHelpFile(path.string()), read);
    // Rewritten in place to the same size, within the same second: still another stamp.
    std::ofstream(path, std::ios::binary) << "[topic 1]\ntitle: b\n";
    EXPECT_NE(korvale::StampHelpFile(path.string()), read);
    std::filesystem::remove_all(folder);
}
