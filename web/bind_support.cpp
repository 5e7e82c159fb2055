#include "web/bind_support.h"

#include "core/text/sjis_codec.h"

#include <emscripten/bind.h>

namespace korvale::web {

using emscripten::val;

PageState& State() {
    // Built on the first call; later calls return the same object.
    static PageState state;
    return state;
}

void CheckIndex(int index, int count) {
    // With a count of 3, 0 to 2 pass and 3 throws; with 0, every index throws.
    if (index < 0 || index >= count)
        val::global("RangeError")
            .new_(val("index " + std::to_string(index) + " outside 0.." + std::to_string(count)))
            .throw_();
}

const Control& ControlOf(const std::string& name) {
    for (int s = 0; s < SurfaceCount; ++s)
        for (const Control& c : SurfaceControls(static_cast<Surface>(s)))
            if (name == c.name)
                return c;
    val::global("RangeError").new_(val("no control is named " + name)).throw_();
}

val FaultValue(const std::optional<FieldFault>& fault) {
    return fault ? val(*fault) : val::null();
}

std::string BytesOf(const val& array) {
    const std::vector<std::uint8_t> v = emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
    // Built from the range, so zero bytes are kept.
    return std::string(v.begin(), v.end());
}

val ByteArray(std::string_view bytes) {
    val out = val::global("Uint8Array").new_(bytes.size());
    // The view only points into the module's memory; set copies the bytes out before their owner
    // can free them.
    out.call<void>("set", val(emscripten::typed_memory_view(
                              bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()))));
    return out;
}

val WordArray(const std::vector<std::uint16_t>& words) {
    val out = val::global("Uint16Array").new_(words.size());
    // The size counts words, not bytes.
    out.call<void>("set", val(emscripten::typed_memory_view(words.size(), words.data())));
    return out;
}

std::vector<std::uint16_t> WordsOf(const val& array) {
    return emscripten::convertJSArrayToNumberVector<std::uint16_t>(array);
}

std::vector<std::string> StringsOf(const val& array) {
    std::vector<std::string> out;
    const unsigned n = array["length"].as<unsigned>();
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back(array[i].as<std::string>());
    return out;
}

val StringArray(const std::vector<std::string>& strings) {
    val out = val::array();
    for (const std::string& s : strings)
        out.call<void>("push", val(s));
    return out;
}

std::vector<std::string> RowsOf(const val& utf8Rows) {
    std::vector<std::string> rows = StringsOf(utf8Rows);
    // Recoded in place, so order and count stay.
    for (std::string& row : rows)
        row = Cp932FromUtf8(row);
    return rows;
}

val RowArray(const std::vector<std::string>& cp932Rows) {
    val out = val::array();
    for (const std::string& row : cp932Rows)
        out.call<void>("push", val(Utf8FromCp932(row)));
    return out;
}

} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_support) {
    using namespace emscripten;
    value_object<korvale::FieldFault>("FieldFault")
        .field("field", &korvale::FieldFault::field)
        .field("message", &korvale::FieldFault::message);
}
