#include "ui/input/field_text.h"

#include "core/text/number_text.h"

std::string ReadFieldText(const QLineEdit* edit, int bufferSize) {
    return korvale::FieldBytesFromText(edit->text().toStdString(), bufferSize);
}

std::uint16_t ReadFieldNumber(const QLineEdit* edit, int bufferSize) {
    return korvale::ConvertFieldNumber(ReadFieldText(edit, bufferSize));
}
