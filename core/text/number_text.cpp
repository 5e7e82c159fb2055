/*
 * Turns field text into numbers in two independent ways: a lenient scan that stops at the first
 * byte that is no digit, and a strict check that refuses such a byte. The two can disagree: "12a"
 * converts to 12 but fails the check. Neither limits the length, so a caller wanting the buffer's
 * limit cuts the text first.
 */
#include "core/text/number_text.h"

#include "core/text/sjis_codec.h"

#include <algorithm>
#include <limits>

namespace korvale {

namespace {
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// The digit's value in base 16 or below, or -1 for any other byte.
int DigitValue(char c, int base) {
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    return digit < base ? digit : -1;
}
} // namespace

std::string_view ReadFieldBytes(std::string_view text, int bufferSize) {
    // Sizes of 1 or less give 0 here, so a negative one never wraps to a huge size_t. With size 4,
    // "1000" is read as "100".
    const std::size_t limit = bufferSize > 1 ? static_cast<std::size_t>(bufferSize - 1) : 0;
    return text.substr(0, std::min(limit, text.size()));
}

std::string FieldBytesFromText(std::string_view utf8, int bufferSize) {
    return Cp932PrefixFromUtf8(utf8, bufferSize > 1 ? static_cast<std::size_t>(bufferSize - 1) : 0);
}

LeadingNumber ScanLeadingNumber(std::string_view text, int base) {
    LeadingNumber number;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    // The low 16 bits accumulate modulo 2^16, which gives the full
    // conversion's low bits for any length of text.
    constexpr std::int64_t MagnitudeLimit = std::numeric_limits<std::int32_t>::max();
    std::uint32_t low = 0;
    for (int digit; i < text.size() && (digit = DigitValue(text[i], base)) >= 0; ++i) {
        number.anyDigit = true;
        low = (low * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit)) & 0xFFFFu;
        // Only the magnitude stops growing; the loop runs on so that low16 and end cover the whole
        // run of digits. 70000 leaves 4464 in low16.
        if (number.magnitude < MagnitudeLimit)
            number.magnitude = number.magnitude * base + digit;
    }
    number.low16 = static_cast<std::uint16_t>(low);
    number.end = i;
    return number;
}

std::uint16_t Low16(const LeadingNumber& number) {
    // Negation wraps: "-1" gives 65535, while "-0" stays 0.
    return static_cast<std::uint16_t>(number.negative ? (0u - number.low16) & 0xFFFFu : number.low16);
}

std::uint16_t ConvertFieldNumber(std::string_view text) {
    return Low16(ScanLeadingNumber(text, 10));
}

bool IsNumberInRange(std::string_view text, std::int32_t min, std::int32_t max) {
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return false;
        // Saturate: a long run of digits is out of every range anyway.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    // Empty text arrives here as 0, so a 0 to 15 field accepts it and a 1 to 100 field refuses it.
    return value >= min && value <= max;
}

} // namespace korvale
