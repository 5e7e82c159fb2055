#pragma once
// Binds a numeric field to its field group: the check runs when the user
// leaves the field, presses Enter in it or changes its text, as asked.

#include "app/input/field_groups.h"

class QLineEdit;
class TMain;

enum FieldCheckTrigger { CheckOnLeave = 1, CheckOnEnter = 2, CheckOnChange = 4 };

// Runs main.CheckEditValue(edit, group) on each of the given triggers.
void AttachFieldCheck(TMain& main, QLineEdit* edit, const korvale::FieldGroup& group, int triggers);
