/*
 * Applies one reading to every field: the UTF-8 text is first cut to the group's bytes, then
 * tested or converted. Because both paths cut alike, the number used is the one that was tested.
 */
#include "core/pages/field_rule.h"

#include "core/text/number_text.h"

namespace korvale {

bool FieldBytesPass(std::string_view readBytes, const FieldGroup& group) {
    return !readBytes.empty() && IsNumberInRange(readBytes, group.min, group.max);
}

bool FieldTextPasses(std::string_view utf8, const FieldGroup& group) {
    return FieldBytesPass(FieldBytesFromText(utf8, group.bufferSize), group);
}

// The index counts within the span passed in, and each entry's group must be set, as it is
// dereferenced unchecked.
std::optional<FieldFault> FirstFaultyField(std::span<const FieldEntry> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!FieldTextPasses(fields[i].utf8, *fields[i].group))
            return FieldFault{static_cast<int>(i), fields[i].group->message};
    return std::nullopt;
}

std::uint16_t FieldTextNumber(std::string_view utf8, const FieldGroup& group) {
    return ConvertFieldNumber(FieldBytesFromText(utf8, group.bufferSize));
}

} // namespace korvale
