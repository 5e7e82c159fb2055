#pragma once
// The parameter page's arithmetic, apart from the window: ten field texts and
// the selected species in, the twelve label texts out.

#include "core/catalogue/species_table.h"

#include <string>

namespace korvale {

// The texts of the page's entry fields as Shift-JIS bytes, in full; each is
// cut to its field's read limit here.
struct CalcInputTexts {
    std::string level;
    std::string atKotai;
    std::string dfKotai;
    std::string spKotai;
    std::string agKotai;
    std::string hpKiso;
    std::string atKiso;
    std::string dfKiso;
    std::string spKiso;
    std::string agKiso;
};

// Decimal texts for the page's labels.
struct CalcOutputTexts {
    std::string hpKotai;
    std::string hpKisoLevel;
    std::string atKisoLevel;
    std::string dfKisoLevel;
    std::string spKisoLevel;
    std::string agKisoLevel;
    std::string hpParameter;
    std::string atParameter;
    std::string dfParameter;
    std::string saParameter;
    std::string sdParameter;
    std::string agParameter;
};

// With no species every parameter is 0; the HP individual value and the base
// levels follow the fields either way.
CalcOutputTexts CalcParameterTexts(const CalcInputTexts& input, const SpeciesRecord* species);

} // namespace korvale
