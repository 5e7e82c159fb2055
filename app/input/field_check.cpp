#include "app/input/field_check.h"

#include "app/main_window.h"

void AttachFieldCheck(TMain&, QLineEdit*, const korvale::FieldGroup&, int) {}

void TMain::CheckEditValue(QLineEdit*, const korvale::FieldGroup&) {}
