#pragma once
// The sentences the candidates window shows for a planned observation (UTF-8).

#include "core/search/observation_plan.h"

#include <string>
#include <vector>

namespace korvale {

// The plan in one or two sentences, for example
// "Lv 26 で必ず 1 つに決まります。最初に絞りこめるのは Lv 13 の観察です（最大 6 個、平均 3.6 個）".
std::string ObservationPlanText(const ObservationPlan& plan);

// What reading every level on the way tells, for example
// "レベルが上がるたびに観察すれば、Lv 25 までに必ず 1 つに決まります"; empty
// when there is nothing to plan.
std::string EveryLevelPlanText(const ObservationPlan& plan);

// "3.6": candidates left on average, to one decimal place.
std::string MeanLeftText(double meanLeft);

// What each value of each parameter would tell at `level`, one line per
// parameter that the candidates can show in more than one way, in the order
// ＨＰ, こうげき, ぼうぎょ, とくこう, とくぼう, すばやさ; for example
// "こうげき 16 なら個体値 11、17 なら個体値 13" (the individual values each parameter value leaves).
std::vector<std::string> ParameterMeaningLines(const std::vector<Reading>& readings);

// The likely causes when a check leaves no candidate; `speciesName` is how
// the species list names the species checked (UTF-8).
std::string NoCandidateCausesText(const std::string& speciesName, bool withDoping);

} // namespace korvale
