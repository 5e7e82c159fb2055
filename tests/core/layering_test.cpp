// The layers include one way: app/ -> ui/ -> core/ and web/ -> core/, and the
// logic never sees Qt. A file's folder tells what it may use; this test keeps
// that true, and keeps the files free of include circles (a source and its
// header count as one unit).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build has to define KORVALE_SOURCE_ROOT as the project root. Files are named relative to it
// and quoted includes are looked up from it, so a path such as "core/text/sjis_codec.h" tells its
// layer by its prefix.
const fs::path SourceRoot = KORVALE_SOURCE_ROOT;

struct Include {
    std::string path;
    // True for "...", false for <...>; Breach judges the two forms by different rules.
    bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    // Group 1 is the opening delimiter, group 2 the path. The anchor at the line start passes over
    // an include behind "//", and the regex is static so that it is built once.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, directive))
            includes.push_back({match[2].str(), match[1].str() == "\""});
    return includes;
}

// Every .h and .cpp under the layer folders, as paths from the project root.
// The page's bindings stand in web/ itself (web/page/ holds its scripts).
std::vector<std::string> LayerFiles() {
    std::vector<std::string> files;
    for (const char* layer : {"core", "ui", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot / layer)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(entry.path(), SourceRoot).generic_string());
        }
    for (const auto& entry : fs::directory_iterator(SourceRoot / "web")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(fs::relative(entry.path(), SourceRoot).generic_string());
    }
    return files;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Qt's headers: <QWidget>, <QtCore/qobject.h>, <qglobal.h>.
bool IsQtHeader(const std::string& path) {
    // The whole path has to match, so the standard <queue> is not taken for Qt: it starts with a
    // small q but has no ".h".
    return std::regex_match(path, std::regex(R"((Q[A-Z]\w*|Qt\w*/.*|q\w+\.h))"));
}

// emscripten's headers and the standard library's (<vector>, <cstdio>): the
// only ones a binding of the page may take besides core/ and web/.
bool IsPageHeader(const std::string& path) {
    return path == "emscripten.h" || StartsWith(path, "emscripten/") ||
           path.find_first_of("./") == std::string::npos;
}

// What `file` may not include, or an empty text when the include is allowed.
std::string Breach(const std::string& file, const Include& include) {
    if (StartsWith(file, "core/")) {
        if (include.quoted && !StartsWith(include.path, "core/"))
            return "the logic includes outside core/";
        if (!include.quoted && IsQtHeader(include.path))
            return "the logic includes Qt";
    }
    if (StartsWith(file, "ui/") && include.quoted && StartsWith(include.path, "app/"))
        return "a window part includes the program";
    if (StartsWith(file, "web/")) {
        if (include.quoted && !StartsWith(include.path, "core/") && !StartsWith(include.path, "web/"))
            return "the page's bindings include outside core/ and web/";
        if (!include.quoted && (IsQtHeader(include.path) || !IsPageHeader(include.path)))
            return "the page's bindings include a header neither emscripten's nor the standard library's";
    }
    return {};
}

// "core/text/sjis_codec.h" and "core/text/sjis_codec.cpp" both give "core/text/sjis_codec", one
// node of the include graph.
std::string Unit(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

} // namespace

TEST(Layering, BreachRule) {
    struct Case {
        const char* file;
        Include include;
        bool breach;
    };
    const Case cases[] = {
        {"core/search/split_level.cpp", {"core/rules/stat_rules.h", true}, false},
        {"core/search/split_level.cpp", {"vector", false}, false},
        {"core/search/split_level.cpp", {"ui/fonts.h", true}, true},
        {"core/text/sjis_codec.cpp", {"app/startup.h", true}, true},
        {"core/text/sjis_codec.cpp", {"QString", false}, true},
        {"core/text/sjis_codec.cpp", {"QtCore/qstring.h", false}, true},
        {"core/text/sjis_codec_iconv.cpp", {"iconv.h", false}, false},
        {"ui/fonts.cpp", {"core/rules/stat_rules.h", true}, false},
        {"ui/fonts.cpp", {"app/main_window.h", true}, true},
        {"app/main_window.cpp", {"ui/fonts.h", true}, false},
        {"web/bind_pages.cpp", {"core/pages/calc_page.h", true}, false},
        {"web/bind_pages.cpp", {"web/bind_support.h", true}, false},
        {"web/bind_pages.cpp", {"emscripten/bind.h", false}, false},
        {"web/test_hooks.cpp", {"emscripten.h", false}, false},
        {"web/bind_pages.cpp", {"unordered_map", false}, false},
        {"web/bind_pages.cpp", {"ui/fonts.h", true}, true},
        {"web/bind_pages.cpp", {"app/startup.h", true}, true},
        {"web/bind_pages.cpp", {"QString", false}, true},
        {"web/bind_pages.cpp", {"QtCore/qstring.h", false}, true},
        {"web/bind_pages.cpp", {"sqlite3.h", false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Breach(c.file, c.include).empty(), c.breach) << c.file << " -> " << c.include.path;
}

TEST(Layering, IncludesRunFromTheProgramToTheLogicOnly) {
    const std::vector<std::string> files = LayerFiles();
    // With no files the loops below would pass having checked nothing.
    ASSERT_FALSE(files.empty()) << SourceRoot;
    for (const std::string& file : files)
        for (const Include& include : IncludesOf(SourceRoot / file)) {
            const std::string breach = Breach(file, include);
            EXPECT_TRUE(breach.empty()) << file << " includes " << include.path << ": " << breach;
        }
}

TEST(Layering, NoIncludeCircle) {
    // From a unit to the units it includes. A source's include of its own header is left out, as
    // it would be a circle of one.
    std::map<std::string, std::set<std::string>> edges;
    for (const std::string& file : LayerFiles())
        for (const Include& include : IncludesOf(SourceRoot / file))
            if (include.quoted && fs::exists(SourceRoot / include.path) && Unit(include.path) != Unit(file))
                edges[Unit(file)].insert(Unit(include.path));

    // New comes first because marks[...] creates a missing entry with the value zero. Open units
    // lie on the current path; Done ones have been followed to their ends.
    enum class Mark { New, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        marks[unit] = Mark::Open;
        path.push_back(unit);
        // edges[unit] adds an empty set for a unit without includes while the loop at the end
        // still walks the map; std::map keeps iterators valid across an insertion.
        for (const std::string& next : edges[unit]) {
            if (marks[next] == Mark::Open) {
                std::string circle;
                // The message starts at the repeated unit: with a, b and c open and c including b,
                // it reads "b -> c -> b".
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                ADD_FAILURE() << "include circle: " << circle << next;
            } else if (marks[next] == Mark::New) {
                visit(next);
            }
        }
        path.pop_back();
        marks[unit] = Mark::Done;
    };
    for (const auto& [unit, targets] : edges)
        if (marks[unit] == Mark::New)
            visit(unit);
}
