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

// Every topic: {context, title, keywords, paragraphs: [[{heading, spans: [{text, link}]}]]}.
val HelpTopics() {
    val out = val::array();
    const HelpFile* help = Help();
    if (!help)
        return out;
    for (const HelpTopic& t : help->topics) {
        val topic = val::object();
        topic.set("context", t.context);
        topic.set("title", t.title);
        topic.set("keywords", StringArray(t.keywords));
        val paragraphs = val::array();
        for (const HelpParagraph& p : HelpTopicBlocks(*help, t)) {
            val lines = val::array();
            for (const HelpLine& l : p.lines) {
                val line = val::object();
                line.set("heading", l.heading);
                val spans = val::array();
                for (const HelpSpan& s : l.spans) {
                    val span = val::object();
                    span.set("text", s.text);
                    span.set("link", s.link);
                    spans.call<void>("push", span);
                }
                line.set("spans", spans);
                lines.call<void>("push", line);
            }
            paragraphs.call<void>("push", lines);
        }
        topic.set("paragraphs", paragraphs);
        out.call<void>("push", topic);
    }
    return out;
}

// Every keyword once, in the order the window lists them, with its topics.
val HelpKeywords() {
    val out = val::array();
    if (const HelpFile* help = Help())
        for (const HelpKeyword& k : help->KeywordIndex()) {
            val entry = val::object();
            entry.set("keyword", k.keyword);
            val contexts = val::array();
            for (int c : k.contexts)
                contexts.call<void>("push", c);
            entry.set("contexts", contexts);
            out.call<void>("push", entry);
        }
    return out;
}

// The indexes of HelpKeywords() that hold the typed text; none: nothing matches.
val MatchingKeywords(const std::string& typed) {
    val out = val::array();
    if (const HelpFile* help = Help())
        for (int i : MatchingHelpKeywords(help->KeywordIndex(), typed))
            out.call<void>("push", i);
    return out;
}

// The topics F1 and the menus open, by what they are for; `pages` in tab order.
val HelpTopicNumbers() {
    val out = val::object();
    out.set("contents", HelpContext::Contents);
    out.set("speciesList", HelpContext::SpeciesList);
    out.set("sortGroup", HelpContext::SortGroup);
    out.set("menu", HelpContext::Menu);
    out.set("candidates", HelpContext::Candidates);
    out.set("roster", HelpContext::Roster);
    val pages = val::array();
    for (int i = 0; i < PageCount; ++i)
        pages.call<void>("push", PageHelpContext(static_cast<Page>(i)));
    out.set("pages", pages);
    return out;
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_help) {
    emscripten::function("helpTopicNumbers", &korvale::web::HelpTopicNumbers);
    using namespace emscripten;
    function("helpTopics", &korvale::web::HelpTopics);
    function("helpKeywords", &korvale::web::HelpKeywords);
    function("matchingHelpKeywords", &korvale::web::MatchingKeywords);
}
