// The browser's side of the code page 932 seam. The browser's decoder
// (TextDecoder('shift_jis')) fills a table of every one- and two-byte code
// once; decoding and encoding then run here, over bytes, stepping through a
// text exactly as the desktop's converter does: a byte that starts no
// character becomes U+FFFD and the conversion goes on at the next byte.
#include "core/text/sjis_codec.h"
#include "web/sjis_table.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Writes the code point of every code into `table`: index b for the single byte
// b, index 256 + (lead - 0x80) * 256 + trail for a two-byte code with a lead
// of 0x80..0xFF; 0xFFFFFFFF where the bytes form no character. About seventy
// calls of the decoder fill it, a whole row of codes each.
EM_JS(int, korvale_fill_cp932_table, (std::uint32_t * table), {
    var decoder;
    try {
        decoder = new TextDecoder('shift_jis');
    } catch (e) {
        return 0;
    }
    var base = table >> 2;
    var none = 0xFFFFFFFF;
    // One character, U+FFFD aside (no code of the page stands for it), or none.
    function character(s) {
        return s.length == 1 && s != '\uFFFD' ? s.charCodeAt(0) : none;
    }
    // Every single byte on its own.
    var one = new Uint8Array(1);
    for (var b = 0; b < 256; ++b) {
        one[0] = b;
        HEAPU32[base + b] = character(decoder.decode(one));
    }
    // Every pair of a byte that is no character of its own and a trail byte,
    // a lead at a time, each pair followed by a line feed that no decoding
    // error can swallow (the decoder gives a refused ASCII byte back). Trail
    // bytes below 0x40, the line feed among them, never complete a character.
    var pairs = new Uint8Array(3 * 192);
    for (var lead = 0x80; lead < 0x100; ++lead) {
        var row = base + 256 + (lead - 0x80) * 256;
        for (var t = 0; t < 256; ++t)
            HEAPU32[row + t] = none;
        if (HEAPU32[base + lead] != none)
            continue;
        for (var t = 0x40; t < 0x100; ++t) {
            var i = 3 * (t - 0x40);
            pairs[i] = lead;
            pairs[i + 1] = t;
            pairs[i + 2] = 10;
        }
        var decoded = decoder.decode(pairs).split('\n');
        for (var t = 0x40; t < 0x100; ++t)
            HEAPU32[row + t] = character(decoded[t - 0x40]);
    }
    return 1;
});

namespace korvale {

namespace {

constexpr std::uint32_t None = 0xFFFFFFFF;
constexpr std::size_t TableSize = 256 + 128 * 256;

struct Cp932Table {
    bool ok = false;
    std::vector<std::uint32_t> decode; // code -> code point
};

const Cp932Table& Table() {
    static const Cp932Table table = [] {
        Cp932Table t;
        t.decode.assign(TableSize, None);
        t.ok = korvale_fill_cp932_table(t.decode.data()) != 0;
        if (t.ok)
            ApplyCp932Differences(t.decode.data());
        return t;
    }();
    return table;
}

// code point -> code (one byte when < 0x100). Made when a text is first
// encoded, not at start-up: the page shows text long before it writes any.
const std::unordered_map<std::uint32_t, std::uint16_t>& EncodeTable() {
    static const std::unordered_map<std::uint32_t, std::uint16_t> encode = [] {
        std::unordered_map<std::uint32_t, std::uint16_t> e;
        const Cp932Table& t = Table();
        if (!t.ok)
            return e;
        // The encoder takes, for a character with several codes, the lowest
        // one, except that the NEC-selected copies of the IBM extensions
        // (lead bytes 0xED, 0xEE) yield to any other code.
        auto rank = [](std::uint32_t code) {
            return (code >> 8) == 0xED || (code >> 8) == 0xEE ? code + 0x10000 : code;
        };
        for (std::size_t i = 0; i < TableSize; ++i) {
            const std::uint32_t cp = t.decode[i];
            if (cp == None)
                continue;
            const std::uint32_t code = i < 256 ? static_cast<std::uint32_t>(i)
                                               : ((static_cast<std::uint32_t>(i - 256) / 256 + 0x80) << 8) |
                                                     static_cast<std::uint32_t>((i - 256) % 256);
            auto [it, inserted] = e.emplace(cp, static_cast<std::uint16_t>(code));
            if (!inserted && rank(code) < rank(it->second))
                it->second = static_cast<std::uint16_t>(code);
        }
        ApplyCp932EncodeDifferences(e);
        return e;
    }();
    return encode;
}

// The code point of a complete, shortest-form UTF-8 sequence of `n` bytes;
// None for anything else.
std::uint32_t DecodeUtf8(std::string_view s, std::size_t n) {
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i]));
    };
    switch (n) {
    case 1:
        return b(0) < 0x80 ? b(0) : None;
    case 2: {
        const std::uint32_t cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        return b(0) >= 0xC0 && cp >= 0x80 ? cp : None;
    }
    case 3: {
        const std::uint32_t cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : None;
    }
    case 4: {
        const std::uint32_t cp =
            ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        return b(0) < 0xF8 && cp >= 0x10000 && cp <= 0x10FFFF ? cp : None;
    }
    default:
        return None;
    }
}

} // namespace

bool Cp932ConversionAvailable() {
    return Table().ok;
}

std::string Utf8FromCp932(std::string_view cp932) {
    const Cp932Table& t = Table();
    std::string out;
    if (!t.ok)
        return out;
    out.reserve(cp932.size() * 2);
    for (std::size_t i = 0; i < cp932.size();) {
        const auto lead = static_cast<unsigned char>(cp932[i]);
        const std::uint32_t single = t.decode[lead];
        if (single != None) {
            AppendUtf8(out, single);
            ++i;
            continue;
        }
        if (lead >= 0x80 && i + 1 < cp932.size()) {
            const auto trail = static_cast<unsigned char>(cp932[i + 1]);
            const std::uint32_t pair = t.decode[256 + (lead - 0x80) * 256 + trail];
            if (pair != None) {
                AppendUtf8(out, pair);
                i += 2;
                continue;
            }
        }
        out += "\xEF\xBF\xBD";
        ++i;
    }
    return out;
}

std::string Cp932FromUtf8(std::string_view utf8) {
    std::string out;
    if (!Table().ok)
        return out;
    const auto& encode = EncodeTable();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = std::min(Utf8SequenceLength(utf8.substr(i)), utf8.size() - i);
        const std::uint32_t cp = DecodeUtf8(utf8.substr(i, n), n);
        const auto code = cp == None ? encode.end() : encode.find(cp);
        if (code == encode.end()) {
            out += '?';
        } else if (code->second < 0x100) {
            out += static_cast<char>(code->second);
        } else {
            out += static_cast<char>(code->second >> 8);
            out += static_cast<char>(code->second & 0xFF);
        }
        i += n;
    }
    return out;
}

} // namespace korvale
