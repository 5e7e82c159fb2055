#pragma once
// Species records for the logic tests, made from their six base stats.

#include "core/catalogue/species_table.h"
#include "core/text/sjis_codec.h"

#include <cstdint>
#include <cstdio>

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

// A species as the data file gives it: its number, its name (UTF-8 here, kept
// as Shift-JIS in the display name "%03d name") and its six base stats; the
// new number is the old one and the total is the sum.
inline korvale::SpeciesRecord NamedSpecies(int oldNo, const char* name, int hp, int at, int df, int ag,
                                           int sa, int sd) {
    korvale::SpeciesRecord r = Species(static_cast<std::uint16_t>(hp), static_cast<std::uint16_t>(at),
                                       static_cast<std::uint16_t>(df), static_cast<std::uint16_t>(ag),
                                       static_cast<std::uint16_t>(sa), static_cast<std::uint16_t>(sd));
    r.OldNo = static_cast<std::uint8_t>(oldNo);
    r.NewNo = static_cast<std::uint8_t>(oldNo);
    r.SUM = static_cast<std::uint16_t>(hp + at + df + ag + sa + sd);
    char display[64];
    std::snprintf(display, sizeof display, "%03d %s", oldNo, korvale::Cp932FromUtf8(name).c_str());
    r.setName(display);
    return r;
}
