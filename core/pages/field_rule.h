#pragma once
// Whether a field's text passes, and which field stops an action: the one
// rule both faces apply before a button acts on the fields.

#include "core/text/field_widths.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvale {

// A field's text as its group reads it (Shift-JIS bytes cut to the group's
// width) passes when it is a number in the group's range; an empty text fails.
bool FieldBytesPass(std::string_view readBytes, const FieldGroup& group);

// The same for a text as a face holds it (UTF-8, not yet cut).
bool FieldTextPasses(std::string_view utf8, const FieldGroup& group);

// The first field of several that fails, by its index, with the warning
// that its group shows: an action that reads all of them waits for it.
struct FieldFault {
    int field = -1;
    std::string message; // UTF-8
};

struct FieldEntry {
    std::string_view utf8;
    const FieldGroup* group;
};

std::optional<FieldFault> FirstFaultyField(std::span<const FieldEntry> fields);

// The number a field's text stands for, read as the game arithmetic reads it.
std::uint16_t FieldTextNumber(std::string_view utf8, const FieldGroup& group);

} // namespace korvale
