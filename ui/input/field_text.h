#pragma once
// Reading a field as the game arithmetic expects: its Shift-JIS bytes, cut to
// the field's read buffer, then converted.

#include "core/text/field_widths.h"

#include <QLineEdit>
#include <cstdint>
#include <string>

// The bytes of the field's code page 932 text that its group reads.
std::string ReadFieldText(const QLineEdit* edit, const korvale::FieldGroup& group);
// That text converted as a decimal number modulo 65536.
std::uint16_t ReadFieldNumber(const QLineEdit* edit, const korvale::FieldGroup& group);
