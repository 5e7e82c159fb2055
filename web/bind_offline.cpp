// What the hosted page says about the files the browser keeps for it: the
// notice of a new version (read by the page), and the texts of the service
// worker's own answers, which the assembler writes into the worker, as the
// worker runs without the core.

#include "core/pages/offline_texts.h"

#include <emscripten/bind.h>

#include <string>

namespace korvale::web {
namespace {

using emscripten::val;

// As std::string: embind reads a bare char pointer as Latin-1, the texts are UTF-8.
val OfflineTexts() {
    val out = val::object();
    const auto set = [&out](const char* key, std::string text) { out.set(key, text); };
    set("newVersion", NewVersionText);
    set("takeNewVersion", TakeNewVersionText);
    set("notNow", NotNowText);
    set("notOpened", NotOpenedCaption);
    set("filesMissing", FilesMissingText);
    set("networkOnce", NetworkOnceText);
    set("pageItself", PageItselfText);
    set("openAgain", OpenAgainText);
    set("fileNotRead", FileNotReadText);
    return out;
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_offline) {
    emscripten::function("offlineTexts", &korvale::web::OfflineTexts);
}
