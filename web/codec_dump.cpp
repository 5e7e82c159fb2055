/*
 * Builds two plain ASCII texts that record how the code page 932 conversion answers a fixed set of
 * inputs. Both dumps feed each input to the converter and pass input and output to DumpLine, which
 * writes them as hex. Inputs come in a fixed order, so dumps from two converters can be compared
 * line by line.
 */
#include "web/codec_dump.h"

#include "core/text/sjis_codec.h"

#include <cstdint>

namespace korvale {

namespace {

void AppendHex(std::string& out, std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    for (const char c : bytes) {
        // Without the unsigned type a byte from 0x80 up could be negative and index outside the
        // digits.
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

std::string Utf8Of(std::uint32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

void DumpLine(std::string& out, std::string_view input, const std::string& output) {
    AppendHex(out, input);
    out += ' ';
    AppendHex(out, output);
    out += '\n';
}

} // namespace

std::string Cp932DecodeDump() {
    std::string out;
    // A two-byte code giving a three-byte character takes 4 + 1 + 6 + 1 = 12 characters.
    out.reserve(66000 * 12);
    for (int b = 0; b < 256; ++b) {
        const char in[1] = {static_cast<char>(b)};
        DumpLine(out, std::string_view(in, 1), Utf8FromCp932(std::string_view(in, 1)));
    }
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            DumpLine(out, std::string_view(in, 2), Utf8FromCp932(std::string_view(in, 2)));
        }
    return out;
}

std::string Cp932EncodeDump() {
    std::string out;
    out.reserve(66000 * 12);
    auto line = [&](std::uint32_t cp) {
        const std::string utf8 = Utf8Of(cp);
        DumpLine(out, utf8, Cp932FromUtf8(utf8));
    };
    // Surrogates are skipped because they have no valid UTF-8 form.
    for (std::uint32_t cp = 0; cp < 0x10000; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF)
            line(cp);
    for (std::uint32_t cp : {0x10000u, 0x1F600u, 0x10FFFFu})
        line(cp);
    // Broken UTF-8: a lone continuation byte, a cut-off sequence, an overlong form.
    for (std::string_view bad :
         {std::string_view("\x80"), std::string_view("\xE3\x81"), std::string_view("\xC0\xAF"),
          std::string_view("a\xE3\x81"
                           "b")})
        DumpLine(out, bad, Cp932FromUtf8(bad));
    return out;
}

} // namespace korvale
