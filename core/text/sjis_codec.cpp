/*
 * Steps over and writes UTF-8 by hand; the prefix function uses those steps to pass Cp932FromUtf8
 * only as much text as the byte limit can need.
 */
#include "core/text/sjis_codec.h"

#include <cstdint>

namespace korvale {

std::size_t Utf8SequenceLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s.front());
    std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // E3 81 41 gives 2, since 41 is no continuation byte and starts the next sequence. The result
    // is at least 1, so a loop stepping by it advances.
    for (std::size_t i = 1; i < n; ++i)
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return i;
    return n;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp932PrefixFromUtf8(std::string_view utf8, std::size_t maxBytes) {
    // Steps by the same sequences the conversion resumes at after a bad one.
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < maxBytes && end < utf8.size(); ++characters)
        end += Utf8SequenceLength(utf8.substr(end));
    std::string bytes = Cp932FromUtf8(utf8.substr(0, end));
    // Three two-byte characters with a limit of 3 convert to six bytes; the cut keeps only the
    // lead byte of the second.
    if (bytes.size() > maxBytes)
        bytes.resize(maxBytes);
    return bytes;
}

} // namespace korvale
