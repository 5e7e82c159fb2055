#include "core/roster/creature.h"

#include "core/search/observation.h"

#include <algorithm>

namespace korvale {

std::optional<std::uint16_t> LatestLevel(const Creature& creature) {
    std::optional<std::uint16_t> latest;
    for (const std::string& row : creature.observations) {
        const std::uint16_t level = ParseObservationRow(row).level;
        latest = latest ? std::max(*latest, level) : level;
    }
    return latest;
}

} // namespace korvale
