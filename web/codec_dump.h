#pragma once
// Every one- and two-byte code through the code page 932 conversion, and every
// character back: the same text from the desktop's converter and the
// browser's shows that both convert alike.

#include <string>

namespace korvale {

// One line per input: the input bytes in hex, a blank, the UTF-8 output in hex.
std::string Cp932DecodeDump();
// One line per code point (U+0000..U+FFFF without surrogates, and a few beyond):
// the code point in hex, a blank, the code page 932 bytes in hex.
std::string Cp932EncodeDump();

} // namespace korvale
