#pragma once
// A creature the player keeps: caught once, looked at again and again,
// doped, taken into battles. What the program check's list and the
// planner's defeat list hold while it is open, kept without a save.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

// What the roster shows of a creature without checking it again: worked out
// when its rows change, with the species table of that moment.
struct CreatureOutlook {
    bool checked = false;                   // its rows were checked (a species and at least one row)
    std::uint32_t candidates = 0;           // words its rows leave
    std::optional<std::uint16_t> word;      // the one word, when one is left
    std::optional<std::uint16_t> nextLevel; // the lowest level a look narrows them at
    friend bool operator==(const CreatureOutlook&, const CreatureOutlook&) = default;
};

struct Creature {
    // Unique among every creature of every device: a transfer never joins two.
    std::string id;
    // The species as the species list shows it, "012 データ" (Shift-JIS):
    // number and name, so that a row keeps its species through another
    // species file. Empty until the first row or check names one.
    std::string species;
    std::string name; // UTF-8, as the player named it
    // The observation list's rows (as FormatObservationRow writes them) and the
    // defeat list's rows (display names, Shift-JIS), in list order.
    std::vector<std::string> observations;
    std::vector<std::string> defeats;
    std::string memo; // UTF-8
    // Milliseconds since 1970-01-01 UTC: when it was made and last changed.
    std::int64_t created = 0;
    std::int64_t changed = 0;
    CreatureOutlook outlook;

    friend bool operator==(const Creature&, const Creature&) = default;
};

// The highest level among its observations; none without any.
std::optional<std::uint16_t> LatestLevel(const Creature& creature);

} // namespace korvale
