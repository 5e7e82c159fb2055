/*
 * Takes an edit box's text as Shift-JIS bytes, limited through the given buffer size, and converts
 * that result to a number.
 */
#include "app/input/field_text.h"

#include "app/input/number_text.h"
#include "app/sjis_text.h"

std::string ReadFieldText(const QLineEdit* edit, int bufferSize) {
    const std::string bytes = ToShiftJis(edit->text());
    return std::string(korvale::ReadFieldBytes(bytes, bufferSize));
}

std::uint16_t ReadFieldNumber(const QLineEdit* edit, int bufferSize) {
    return korvale::ConvertFieldNumber(ReadFieldText(edit, bufferSize));
}
