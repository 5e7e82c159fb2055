#pragma once
// What the binding files share: the conversions between the page's
// JavaScript values and the core's types, and the one state of the page.

#include "core/pages/controls.h"
#include "core/pages/field_rule.h"
#include "core/pages/page_state.h"
#include "core/roster/roster.h"

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale::web {

// The species table, its order, the selection and the page in use.
PageState& State();
// The player's creatures, beside the state: the open one's rows are the
// observation list and the defeat list (web/bind_roster.cpp).
Roster& KeptRoster();
// Throws a RangeError into the page's script for an index outside [0, count):
// a row the script names is checked before it is read.
void CheckIndex(int index, int count);
// The control of that name on any surface; throws a RangeError into the
// script for a name no surface has.
const Control& ControlOf(const std::string& name);

// The field that fails and its warning, as the page's script takes it (a
// FieldFault value object), or null when none fails.
emscripten::val FaultValue(const std::optional<FieldFault>& fault);

std::string BytesOf(const emscripten::val& uint8Array);
emscripten::val ByteArray(std::string_view bytes);
emscripten::val WordArray(const std::vector<std::uint16_t>& words);
std::vector<std::uint16_t> WordsOf(const emscripten::val& array);
std::vector<std::string> StringsOf(const emscripten::val& array);
emscripten::val StringArray(const std::vector<std::string>& strings);
// Rows of a list: the page holds them as UTF-8, the core as Shift-JIS.
std::vector<std::string> RowsOf(const emscripten::val& utf8Rows);
emscripten::val RowArray(const std::vector<std::string>& cp932Rows);

} // namespace korvale::web
