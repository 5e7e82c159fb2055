/*
 * Both readers take their bytes from one conversion, so checking and calculating see the same cut
 * text.
 */
#include "ui/input/field_text.h"

#include "core/text/number_text.h"

std::string ReadFieldText(const QLineEdit* edit, const korvale::FieldGroup& group) {
    return korvale::FieldBytesFromText(edit->text().toStdString(), group.bufferSize);
}

std::uint16_t ReadFieldNumber(const QLineEdit* edit, const korvale::FieldGroup& group) {
    return korvale::ConvertFieldNumber(ReadFieldText(edit, group));
}
