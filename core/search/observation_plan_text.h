#pragma once
// The sentences the candidates window shows for a planned observation (UTF-8).

#include "core/search/observation_plan.h"

#include <string>
#include <vector>

namespace korvale {

// The plan in one or two sentences, for example
// "Lv 26 で 1 回観察すれば必ず 1 つに決まります。最初に絞りこめるのは Lv 13 の観察です（最大 6 個、平均 3.6
// 個）".
std::string ObservationPlanText(const ObservationPlan& plan);

// What reading every level on the way tells, for example
// "レベルが上がるたびに観察すれば、Lv 25 までに必ず 1 つに決まります", with the
// base points it holds at every level (those of now, or with the defeats
// still to come added from the next level on); empty when there is nothing
// to plan.
std::string EveryLevelPlanText(const ObservationPlan& plan, bool defeatsAdded = false);

// "3.6": candidates left on average, to one decimal place.
std::string MeanLeftText(double meanLeft);

// What each value of each parameter would tell at `level`, one line per
// parameter that the candidates can show in more than one way, in the order
// ＨＰ, こうげき, ぼうぎょ, とくこう, とくぼう, すばやさ; for example
// "こうげき 16 なら個体値 11、17 なら個体値 13" (the individual values each parameter value leaves).
// `someLeaveSeveral`, when given, is set when a parameter value alone leaves
// more than one individual value.
std::vector<std::string> ParameterMeaningLines(const std::vector<Reading>& readings,
                                               bool* someLeaveSeveral = nullptr);

// What the rows of a check that left no candidate carried.
struct NoCandidateRows {
    bool program = false;   // the program check's rows, with doping
    bool anyGained = false; // some row carries base points gained by defeats
    bool uncounted = false; // defeats may have gone uncounted somewhere
};

// The likely causes when a check leaves no candidate; `speciesName` is how
// the species list names the species checked (UTF-8).
std::string NoCandidateCausesText(const std::string& speciesName, const NoCandidateRows& rows);

} // namespace korvale
