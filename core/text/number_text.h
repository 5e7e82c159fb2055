#pragma once
// How a field's text becomes a number: the byte-limited read, the decimal
// conversion kept modulo 65536, and the digits-and-range check of a field.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

// The first bufferSize - 1 bytes of a field's Shift-JIS text: the fixed-size
// read buffer the game arithmetic was written for.
std::string_view ReadFieldBytes(std::string_view text, int bufferSize);

// What the read buffer holds for a field showing `utf8`: the first
// bufferSize - 1 bytes of its code page 932 text.
std::string FieldBytesFromText(std::string_view utf8, int bufferSize);

// The number at the start of a text as C's strtol family reads it: leading
// blanks, an optional sign, then digits of `base` (10 or 16; base 16 also
// passes over a leading "0x" or "0X") up to the first other byte.
struct LeadingNumber {
    bool negative = false;
    bool anyDigit = false;
    std::uint16_t low16 = 0;    // the digits' value modulo 65536
    std::int64_t magnitude = 0; // the digits' value; it stops growing once past 2^31 - 1
    std::size_t end = 0;        // where the text goes on after the digits
};
LeadingNumber ScanLeadingNumber(std::string_view text, int base);

// The scanned number as a 16-bit unsigned value, a sign taken modulo 65536.
std::uint16_t Low16(const LeadingNumber& number);

// Decimal conversion as atoi does it (leading blanks, optional sign, digits up
// to the first other byte, no digits give 0), kept as a 16-bit unsigned value.
std::uint16_t ConvertFieldNumber(std::string_view text);

// True when every byte is an ASCII digit and the decimal value lies in
// [min, max]. An empty text counts as 0.
bool IsNumberInRange(std::string_view text, std::int32_t min, std::int32_t max);

} // namespace korvale
