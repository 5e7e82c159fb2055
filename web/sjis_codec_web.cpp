// The browser's side of the code page 932 seam. The browser's decoder
// (TextDecoder('shift_jis')) fills a table of the one- and two-byte codes,
// once each; decoding and encoding then run here, over bytes, stepping through a
// text exactly as the desktop's converter does: a byte that starts no
// character becomes U+FFFD and the conversion goes on at the next byte.
#include "core/text/sjis_codec.h"
#include "web/sjis_table.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Writes the code point of every single byte b into `table[b]`;
// 0xFFFFFFFF where the byte alone is no character. 0 when the browser has no
// decoder for the code page.
EM_JS(int, korvale_fill_cp932_singles, (std::uint32_t * table), {
    var decoder;
    try {
        decoder = new TextDecoder('shift_jis');
    } catch (e) {
        return 0;
    }
    var base = table >> 2;
    var one = new Uint8Array(1);
    for (var b = 0; b < 256; ++b) {
        one[0] = b;
        var s = decoder.decode(one);
        HEAPU32[base + b] = s.length == 1 && s != '\uFFFD' ? s.charCodeAt(0) : 0xFFFFFFFF;
    }
    return 1;
});

// Writes the code point of every two-byte code under one lead byte (0x80 to
// 0xFF) into `row[trail]`, where the pair forms a character; a lead that is a
// character of its own starts none. One call of the decoder: each pair is
// followed by a line feed that no decoding error can swallow (the decoder
// gives a refused ASCII byte back). Trail bytes below 0x40, the line feed
// among them, never complete a character.
EM_JS(void, korvale_fill_cp932_row, (std::uint32_t * row, int lead), {
    var decoder = new TextDecoder('shift_jis');
    var none = 0xFFFFFFFF;
    function character(s) {
        return s.length == 1 && s != '\uFFFD' ? s.charCodeAt(0) : none;
    }
    if (character(decoder.decode(new Uint8Array([lead]))) != none)
        return;
    var pairs = new Uint8Array(3 * 192);
    for (var t = 0x40; t < 0x100; ++t) {
        var i = 3 * (t - 0x40);
        pairs[i] = lead;
        pairs[i + 1] = t;
        pairs[i + 2] = 10;
    }
    var decoded = decoder.decode(pairs).split('\n');
    var base = row >> 2;
    for (var t = 0x40; t < 0x100; ++t)
        HEAPU32[base + t] = character(decoded[t - 0x40]);
});

namespace korvale {

namespace {

constexpr std::uint32_t None = 0xFFFFFFFF;
constexpr std::size_t TableSize = 256 + 128 * 256;

// Index b for the single byte b, 256 + (lead - 0x80) * 256 + trail for a
// two-byte code; None where the bytes form no character. A lead byte's row is
// read from the browser's decoder when a text first uses it: the start-up
// decodes a few rows, not seventy.
struct Cp932Table {
    bool ok = false;
    std::vector<std::uint32_t> decode;
    std::array<bool, 128> rowRead{};

    const std::uint32_t* row(unsigned lead) {
        const std::size_t index = lead - 0x80;
        std::uint32_t* at = decode.data() + 256 + index * 256;
        if (!rowRead[index]) {
            korvale_fill_cp932_row(at, static_cast<int>(lead));
            rowRead[index] = true;
        }
        return at;
    }
};

Cp932Table& Table() {
    static Cp932Table table = [] {
        Cp932Table t;
        t.decode.assign(TableSize, None);
        t.ok = korvale_fill_cp932_singles(t.decode.data()) != 0;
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
        Cp932Table& t = Table();
        if (!t.ok)
            return e;
        for (unsigned lead = 0x80; lead < 0x100; ++lead)
            t.row(lead);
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
    Cp932Table& t = Table();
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
            const std::uint32_t pair = t.row(lead)[trail];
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
