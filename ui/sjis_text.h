#pragma once
// Window-side helpers over the code page 932 codec.

#include "core/text/sjis_codec.h"

#include <QString>

inline QString FromShiftJis(std::string_view bytes) {
    return QString::fromStdString(korvale::Utf8FromCp932(bytes));
}
inline std::string ToShiftJis(const QString& text) {
    return korvale::Cp932FromUtf8(text.toStdString());
}
