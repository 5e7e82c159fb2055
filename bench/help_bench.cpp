// The help window with the costliest help files the reader accepts: each file
// is built at the limits (file, line and topic size) in the shape that is
// hardest to lay out or to list. Every figure is one request, from the call to
// the topic laid out whole and painted, on the offscreen platform. Goal: every
// figure under 50 ms.
//
//   BM_ShowTopic/<file>: the file is already read; the request shows its
//     heaviest topic after another topic was on show.
//   BM_FirstRequest/<file>: the file changed since the last request, so it is
//     read, parsed and listed again before the topic is shown.

#include "core/help/help_file.h"
#include "ui/fonts.h"
#include "ui/help/help_desk.h"
#include "ui/help/help_window.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int HeavyTopic = 2;

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string out;
    while (out.size() + piece.size() <= bytes)
        out += piece;
    return out;
}

std::string Topic(int context, const std::string& title, const std::string& body,
                  const std::string& keywords = {}) {
    std::string text = "[topic " + std::to_string(context) + "]\ntitle: " + title + "\n";
    if (!keywords.empty())
        text += "keywords: " + keywords + "\n";
    return text + "\n" + body + "\n";
}

// Lines of `lineBytes` bytes made of `piece`, as many as one topic takes.
std::string TopicOfLines(const std::string& piece, std::size_t lineBytes, std::size_t shownPerLine = 0) {
    const std::string line = Repeat(piece, lineBytes);
    const std::size_t linesInLine = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n')) + 1;
    std::string body;
    std::size_t shown = 0;
    std::size_t lines = 0;
    while (shown + line.size() + shownPerLine + 1 <= korvale::HelpTopicMaxBytes - 64 &&
           lines + linesInLine <= korvale::HelpTopicMaxLines - 2) {
        body += line + "\n";
        shown += line.size() + shownPerLine + 1;
        lines += linesInLine;
    }
    return body;
}

// Many topics with the given shape until the file is full.
std::string FillWithTopics(std::string text, int firstContext,
                           const std::function<std::string(int)>& topicFor) {
    for (int context = firstContext;; ++context) {
        const std::string topic = topicFor(context);
        if (text.size() + topic.size() > korvale::HelpFileMaxBytes || context > 999999)
            return text;
        text += topic;
    }
}

const std::string Small = Topic(1, "目次", "[[2]] を見てください。");

std::string HelpFileNamed(const std::string& name) {
    const std::string kanji = "漢";
    if (name == "long_lines_without_blanks")
        return Small + Topic(HeavyTopic, "x", TopicOfLines("x", korvale::HelpLineMaxBytes));
    if (name == "long_japanese_lines")
        return Small + Topic(HeavyTopic, "x", TopicOfLines(kanji, korvale::HelpLineMaxBytes));
    if (name == "lines_of_one_character")
        return Small + Topic(HeavyTopic, "x", TopicOfLines(kanji, 3));
    if (name == "paragraphs_of_one_heading")
        return Small + Topic(HeavyTopic, "x", TopicOfLines("■\n", 4));
    if (name == "links_everywhere") {
        // "[[3]]" shows topic 3's one-byte title: six bytes shown for each link.
        const std::size_t links = korvale::HelpLineMaxBytes / 6;
        return Small + Topic(HeavyTopic, "x", TopicOfLines("[[3]]", links * 5, links)) + Topic(3, "y", "z");
    }
    if (name == "links_under_long_titles") {
        // One link a line, shown as a title that fills the line.
        const std::string title = Repeat("x", korvale::HelpLineMaxBytes - 7);
        return Small + Topic(HeavyTopic, "x", TopicOfLines("[[3]]", 5, title.size())) + Topic(3, title, "z");
    }
    if (name == "every_topic_full_of_links") {
        // The largest file to read and check, each of its topics as costly to show as one can be.
        const std::size_t links = korvale::HelpLineMaxBytes / 6;
        const std::string body = TopicOfLines("[[3]]", links * 5, links);
        return FillWithTopics(Small + Topic(HeavyTopic, "x", body) + Topic(3, "y", "z"), 4,
                              [&body](int c) { return Topic(c, "t", body); });
    }
    if (name == "most_topics")
        return FillWithTopics(Small + Topic(HeavyTopic, "x", "y"), 3, [](int c) {
            return c > static_cast<int>(korvale::HelpMaxTopics) ? std::string(korvale::HelpFileMaxBytes, ' ')
                                                                : Topic(c, "t", "y");
        });
    if (name == "most_keywords") {
        // Distinct short keywords, as many as the file holds.
        int next = 0;
        return FillWithTopics(Small + Topic(HeavyTopic, "x", "y"), 3, [&next](int c) {
            std::string keywords;
            while (keywords.size() < korvale::HelpLineMaxBytes - 60 &&
                   next < static_cast<int>(korvale::HelpMaxKeywords))
                keywords += "キーワード" + std::to_string(next++) + ";";
            return keywords.empty() ? std::string(korvale::HelpFileMaxBytes, ' ')
                                    : Topic(c, "t", "", keywords);
        });
    }
    std::fprintf(stderr, "no help file %s\n", name.c_str());
    std::abort();
}

const char* const FileNames[] = {
    "long_lines_without_blanks", "long_japanese_lines", "lines_of_one_character",
    "paragraphs_of_one_heading", "links_everywhere",    "links_under_long_titles",
    "every_topic_full_of_links", "most_topics",         "most_keywords"};

// A folder of its own holding the file as korvale.hlp, entered for the run.
class HelpFolder {
  public:
    explicit HelpFolder(const std::string& text) : previous_(QDir::currentPath()) {
        const korvale::HelpParseResult parsed = korvale::ParseHelpFile(text);
        if (!parsed.file) {
            std::fprintf(stderr, "help file refused at line %d: %s\n", parsed.errorLine,
                         parsed.error.c_str());
            std::abort();
        }
        QFile file(folder_.filePath("korvale.hlp"));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
            std::abort();
        file.close();
        QDir::setCurrent(folder_.path());
    }
    ~HelpFolder() { QDir::setCurrent(previous_); }
    // Gives the file a new modification time, as an edit would.
    void touch() {
        ++seconds_;
        const timespec times[2] = {{seconds_, 0}, {seconds_, 0}};
        ::utimensat(AT_FDCWD, "korvale.hlp", times, 0);
    }

  private:
    QTemporaryDir folder_;
    QString previous_;
    long seconds_ = 1000000000;
};

// One request: the topic shown, laid out whole and painted.
void Request(HelpDesk& help, QWidget& owner, int context) {
    help.showContext(context);
    auto* window = owner.findChild<HelpWindow*>("helpWindow");
    auto* browser = window->findChild<QTextBrowser*>("helpBrowser");
    benchmark::DoNotOptimize(browser->document()->documentLayout()->documentSize());
    window->repaint();
    QApplication::processEvents();
}

void BM_ShowTopic(benchmark::State& state, const std::string& name) {
    HelpFolder folder(HelpFileNamed(name));
    QWidget owner;
    HelpDesk help(QStringLiteral("korvale.hlp"), &owner);
    owner.show();
    Request(help, owner, 1);
    for (auto _ : state) {
        state.PauseTiming();
        Request(help, owner, 1);
        state.ResumeTiming();
        Request(help, owner, HeavyTopic);
    }
}

void BM_FirstRequest(benchmark::State& state, const std::string& name) {
    HelpFolder folder(HelpFileNamed(name));
    QWidget owner;
    HelpDesk help(QStringLiteral("korvale.hlp"), &owner);
    owner.show();
    Request(help, owner, 1);
    for (auto _ : state) {
        state.PauseTiming();
        Request(help, owner, 1);
        folder.touch();
        state.ResumeTiming();
        Request(help, owner, HeavyTopic);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform warns on every raise of the window.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    for (const char* name : FileNames) {
        benchmark::RegisterBenchmark((std::string("BM_ShowTopic/") + name).c_str(), BM_ShowTopic, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_FirstRequest/") + name).c_str(), BM_FirstRequest, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
