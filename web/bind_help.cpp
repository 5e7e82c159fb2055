// The help topics laid out as the window lays them out, and the keyword search.

#include "core/help/help_layout.h"
#include "core/help/help_topics.h"
#include "core/pages/page_state.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

#include <optional>

extern const unsigned char EmbeddedHelp[];
extern const std::size_t EmbeddedHelpSize;

namespace korvale::web {
namespace {

using emscripten::val;

const HelpFile* Help() {
    static const std::optional<HelpFile> file = [] {
        HelpParseResult parsed =
            ParseHelpFile(std::string_view(reinterpret_cast<const char*>(EmbeddedHelp), EmbeddedHelpSize));
        return std::move(parsed.file);
    }();
    return file ? &*file : nullptr;
}

struct HelpLineView {
    bool heading = false;
    val spans = val::undefined(); // HelpSpan value objects: {text, link}, link 0 for plain text
};

struct HelpTopicView {
    int context = 0;
    std::string title;
    val keywords = val::undefined();
    val paragraphs = val::undefined(); // each an array of lines
};

// Every topic, its paragraphs laid out as the window lays them out.
val HelpTopics() {
    std::vector<HelpTopicView> topics;
    if (const HelpFile* help = Help())
        for (const HelpTopic& t : help->topics) {
            val paragraphs = val::array();
            for (const HelpParagraph& p : HelpTopicBlocks(*help, t)) {
                std::vector<HelpLineView> lines;
                for (const HelpLine& l : p.lines)
                    lines.push_back({l.heading, val::array(l.spans)});
                paragraphs.call<void>("push", val::array(lines));
            }
            topics.push_back({t.context, t.title, StringArray(t.keywords), paragraphs});
        }
    return val::array(topics);
}

struct HelpKeywordView {
    std::string keyword;
    val contexts = val::undefined();
};

// Every keyword once, in the order the window lists them, with its topics.
val HelpKeywords() {
    std::vector<HelpKeywordView> keywords;
    if (const HelpFile* help = Help())
        for (const HelpKeyword& k : help->KeywordIndex())
            keywords.push_back({k.keyword, val::array(k.contexts)});
    return val::array(keywords);
}

// The indexes of HelpKeywords() that hold the typed text; none: nothing matches.
val MatchingKeywords(const std::string& typed) {
    if (const HelpFile* help = Help())
        return val::array(MatchingHelpKeywords(help->KeywordIndex(), typed));
    return val::array();
}

// The topics F1 and the menus open, by what they are for; `pages` in tab order.
struct TopicNumbers {
    int contents = 0, speciesList = 0, sortGroup = 0, menu = 0, candidates = 0, roster = 0;
    val pages = val::undefined();
};

TopicNumbers HelpTopicNumbers() {
    std::vector<int> pages;
    for (int i = 0; i < PageCount; ++i)
        pages.push_back(PageHelpContext(static_cast<Page>(i)));
    return {HelpContext::Contents,   HelpContext::SpeciesList, HelpContext::SortGroup, HelpContext::Menu,
            HelpContext::Candidates, HelpContext::Roster,      val::array(pages)};
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_help) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    value_object<HelpSpan>("HelpSpan").field("text", &HelpSpan::text).field("link", &HelpSpan::link);
    value_object<HelpLineView>("HelpLine")
        .field("heading", &HelpLineView::heading)
        .field("spans", &HelpLineView::spans);
    value_object<HelpTopicView>("HelpTopic")
        .field("context", &HelpTopicView::context)
        .field("title", &HelpTopicView::title)
        .field("keywords", &HelpTopicView::keywords)
        .field("paragraphs", &HelpTopicView::paragraphs);
    value_object<HelpKeywordView>("HelpKeyword")
        .field("keyword", &HelpKeywordView::keyword)
        .field("contexts", &HelpKeywordView::contexts);
    value_object<TopicNumbers>("HelpTopicNumbers")
        .field("contents", &TopicNumbers::contents)
        .field("speciesList", &TopicNumbers::speciesList)
        .field("sortGroup", &TopicNumbers::sortGroup)
        .field("menu", &TopicNumbers::menu)
        .field("candidates", &TopicNumbers::candidates)
        .field("roster", &TopicNumbers::roster)
        .field("pages", &TopicNumbers::pages);
    function("helpTopicNumbers", &HelpTopicNumbers);
    function("helpTopics", &HelpTopics);
    function("helpKeywords", &HelpKeywords);
    function("matchingHelpKeywords", &MatchingKeywords);
}
