#pragma once
// The program check's entry fields: which group each belongs to, and the
// observation row they make once every one passes.

#include "core/pages/controls.h"
#include "core/pages/field_rule.h"
#include "core/planner/kiso_sum.h"
#include "core/search/observation.h"

#include <array>
#include <optional>
#include <string>

namespace korvale {

// Level, the six parameters (HP AT DF SA SD AG), the five doping counts (HP AT DF SP AG).
inline constexpr int ObservationFieldCount = 12;
using ObservationTexts = std::array<std::string, ObservationFieldCount>; // UTF-8

// The field's row among the program page's controls.
const Control& ObservationFieldControl(int field);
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

std::vector<Observation> ObservationsOfRows(const std::vector<std::string>& rows);

// A row shown whole (UTF-8), which the narrow list cuts: the level, the
// parameters, the doping and, when it carries them, the base points gained.
std::string ObservationRowToolTip(std::string_view row);

// The same parts as cells each under its label, for a screen too narrow for
// the row's columns: "Lv" "50", "パラメータ" "152 79 66 83 93 90", ... (UTF-8).
struct LabelledCell {
    std::string label;
    std::string value;
    friend bool operator==(const LabelledCell&, const LabelledCell&) = default;
};
std::vector<LabelledCell> ObservationRowCells(std::string_view row);
inline constexpr const char* ObservationLevelLabel = "Lv";
inline constexpr const char* ObservationParametersLabel = "パラメータ";
inline constexpr const char* ObservationDopingLabel = "ドーピング回数";
// The gained base points are labelled as their dialog is titled.
const char* ObservationGainedLabel();

// The base points an observation gained by defeats, besides doping, in a
// dialog of their own opened from the row: HP AT DF SP AG.
inline constexpr int GainedFieldCount = 5;
using GainedTexts = std::array<std::string, GainedFieldCount>; // UTF-8

// The observation list's command that opens the dialog.
inline constexpr const char* GainedMenuText = "倒したケルナドの基礎ポイント…";

// The field's row among the dialog's controls.
const Control& GainedFieldControl(int field);
const FieldGroup& GainedFieldGroup();
// The field's label ("ＨＰ", "とくしゅ", ...) and its accessible name.
const char* GainedFieldLabel(int field);
std::string GainedFieldName(int field);

GainedTexts GainedTextsOfRow(std::string_view row);
// The defeat list's totals as the fields take them: past 65535 the base
// level rises no more, so the fields hold at most that.
GainedTexts GainedTextsOfTotals(const KisoTotals& totals);

// The row with the base points of the fields, or the field that fails.
ObservationRowResult ObservationRowWithGained(std::string_view row, const GainedTexts& texts);

// The parameter check's fields: the level caught at, then the six parameters.
inline constexpr int CheckFieldCount = 7;
using CheckTexts = std::array<std::string, CheckFieldCount>; // UTF-8

const Control& CheckFieldControl(int field);
const FieldGroup& CheckFieldGroup(int field);
const char* CheckFieldName(int field);

struct CheckInput {
    std::optional<FieldFault> fault; // the check does not run while a field fails
    std::uint16_t level = 0;
    ObservedParameters observed;
};

CheckInput CheckInputFromFields(const CheckTexts& texts);

// The parameter check's observation as an observation row (no doping), the
// first row of a creature kept from it; or the field that fails.
ObservationRowResult ObservationRowFromCheckFields(const CheckTexts& texts);
// The result list's command that does so (UTF-8).
inline constexpr const char* KeepCheckAsCreatureText = "この観察を手持ちのケルナドにする";

} // namespace korvale
