// What the hosted page says about the files the browser keeps for it: the
// notice of a new version (read by the page), and the texts of the service
// worker's own answers, which the assembler writes into the worker, as the
// worker runs without the core.

#include "core/pages/offline_texts.h"

#include <emscripten/bind.h>

namespace korvale::web {
namespace {

using emscripten::val;

val OfflineTexts() {
    val out = val::object();
    out.set("newVersion", NewVersionText);
    out.set("takeNewVersion", TakeNewVersionText);
    out.set("notNow", NotNowText);
    out.set("notOpened", NotOpenedCaption);
    out.set("filesMissing", FilesMissingText);
    out.set("networkOnce", NetworkOnceText);
    out.set("pageItself", PageItselfText);
    out.set("openAgain", OpenAgainText);
    out.set("fileNotRead", FileNotReadText);
    return out;
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_offline) {
    emscripten::function("offlineTexts", &korvale::web::OfflineTexts);
}
