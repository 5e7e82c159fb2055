#pragma once
// The one place where code page 932 (Shift-JIS) bytes and UTF-8 text meet.
// Data and export files stay bytes; only what a person reads is converted.
// The conversions themselves are the platform's: iconv on the desktop
// (sjis_codec_iconv.cpp), the browser's decoder in the page.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

// False when the system cannot convert code page 932 at all (its converter
// cannot be opened); the conversions below then give nothing.
bool Cp932ConversionAvailable();

// Bytes that do not form a code page 932 character become U+FFFD.
std::string Utf8FromCp932(std::string_view cp932);
// Characters code page 932 cannot hold become '?'.
std::string Cp932FromUtf8(std::string_view utf8);
// The first `maxBytes` bytes of Cp932FromUtf8(utf8), converting no more of the
// text than they need: every character gives at least one byte.
std::string Cp932PrefixFromUtf8(std::string_view utf8, std::size_t maxBytes);

// The bytes of the UTF-8 sequence at the start of `s` (not empty), or of its
// valid beginning: the step by which the converters go on after a bad one.
std::size_t Utf8SequenceLength(std::string_view s);
// Appends the UTF-8 bytes of the code point `cp`.
void AppendUtf8(std::string& out, std::uint32_t cp);

} // namespace korvale
