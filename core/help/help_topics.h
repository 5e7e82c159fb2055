#pragma once
// The topics of the help file that the program opens, by their context
// numbers: the one place both faces take them from.

namespace korvale::HelpContext {
inline constexpr int Contents = 1;
inline constexpr int Window = Contents;
inline constexpr int SpeciesList = 3;
inline constexpr int ProgramCheckPage = 4;
inline constexpr int SortGroup = 5;
inline constexpr int CalcPage = 6;
inline constexpr int CheckPage = 7;
inline constexpr int Menu = 23;
inline constexpr int PlannerPage = 26;
inline constexpr int Candidates = 32;
inline constexpr int Roster = 33;
} // namespace korvale::HelpContext
