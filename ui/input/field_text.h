#pragma once
// Reading a field as the game arithmetic expects: its Shift-JIS bytes, cut to
// the field's read buffer, then converted.

#include <QLineEdit>
#include <cstdint>
#include <string>

// The first bufferSize - 1 bytes of the field's code page 932 text.
std::string ReadFieldText(const QLineEdit* edit, int bufferSize);
// That text converted as a decimal number modulo 65536.
std::uint16_t ReadFieldNumber(const QLineEdit* edit, int bufferSize);
