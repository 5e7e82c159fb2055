#pragma once
// The program check's entry fields: which group each belongs to, and the
// observation row they make once every one passes.

#include "core/pages/field_rule.h"
#include "core/search/program_entry.h"

#include <array>
#include <optional>
#include <string>

namespace korvale {

// Level, the six parameters (HP AT DF SA SD AG), the five doping counts (HP AT DF SP AG).
inline constexpr int ObservationFieldCount = 12;
using ObservationTexts = std::array<std::string, ObservationFieldCount>; // UTF-8

const FieldGroup& ObservationFieldGroup(int field);
// The field's accessible name, which both faces give it.
const char* ObservationFieldName(int field);

struct ObservationRowResult {
    std::optional<FieldFault> fault; // a failing field adds no row
    std::string row;                 // the list row, when no field fails
};

ObservationRowResult ObservationRowFromFields(const ObservationTexts& texts);

// A row's twelve numbers as texts, in field order, for showing it in the fields again.
ObservationTexts ObservationFieldsOfRow(std::string_view row);

std::vector<ProgramEntry> ObservationsOfRows(const std::vector<std::string>& rows);

// The parameter check's fields: the level caught at, then the six parameters.
inline constexpr int CheckFieldCount = 7;
using CheckTexts = std::array<std::string, CheckFieldCount>; // UTF-8

const FieldGroup& CheckFieldGroup(int field);
const char* CheckFieldName(int field);

struct CheckInput {
    std::optional<FieldFault> fault; // the check does not run while a field fails
    std::uint16_t level = 0;
    ObservedParameters observed;
};

CheckInput CheckInputFromFields(const CheckTexts& texts);

} // namespace korvale
