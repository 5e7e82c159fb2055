#include "core/text/number_text.h"

#include "core/text/sjis_codec.h"

#include <algorithm>

namespace korvale {

namespace {
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::string_view ReadFieldBytes(std::string_view text, int bufferSize) {
    const std::size_t limit = bufferSize > 1 ? static_cast<std::size_t>(bufferSize - 1) : 0;
    return text.substr(0, std::min(limit, text.size()));
}

std::string FieldBytesFromText(std::string_view utf8, int bufferSize) {
    return Cp932PrefixFromUtf8(utf8, bufferSize > 1 ? static_cast<std::size_t>(bufferSize - 1) : 0);
}

std::uint16_t ConvertFieldNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only the low 16 bits are kept, so accumulating modulo 2^16 gives the
    // same result as the full conversion for any length of text.
    std::uint32_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = (value * 10 + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFFu;
    if (negative)
        value = (0u - value) & 0xFFFFu;
    return static_cast<std::uint16_t>(value);
}

bool IsNumberInRange(std::string_view text, std::int32_t min, std::int32_t max) {
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return false;
        // Saturate: a long run of digits is out of every range anyway.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return value >= min && value <= max;
}

} // namespace korvale
