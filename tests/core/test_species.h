#pragma once
// Species records for the logic tests, made from their six base stats.

#include "catalogue/species_table.h"

#include <cstdint>

inline korvale::SpeciesRecord Species(std::uint16_t hp, std::uint16_t at, std::uint16_t df, std::uint16_t ag,
                                      std::uint16_t sa, std::uint16_t sd) {
    korvale::SpeciesRecord r;
    r.HP = hp;
    r.AT = at;
    r.DF = df;
    r.AG = ag;
    r.SA = sa;
    r.SD = sd;
    return r;
}

// HP 50, AT 60, DF 70, AG 80, SA 90, SD 100: every base stat different, so a
// stat read from the wrong field shows.
inline const korvale::SpeciesRecord Distinct = Species(50, 60, 70, 80, 90, 100);
inline const korvale::SpeciesRecord AllTwenty = Species(20, 20, 20, 20, 20, 20);
