#include "core/calc/calc_parameters.h"

#include "core/rules/stat_rules.h"
#include "core/text/field_widths.h"
#include "core/text/number_text.h"

namespace korvale {

namespace {
// The text is cut to the group's limit before the conversion, so bytes past it have no effect on
// the number.
std::uint16_t ReadNumber(const std::string& text, const FieldGroup& group) {
    return ConvertFieldNumber(ReadFieldBytes(text, group.bufferSize));
}
std::string Decimal(std::uint16_t value) {
    return std::to_string(value);
}
} // namespace

CalcOutputTexts CalcParameterTexts(const CalcInputTexts& input, const SpeciesRecord* species) {
    const std::uint16_t level = ReadNumber(input.level, FieldGroups::Level);
    const std::uint16_t at = ReadNumber(input.atKotai, FieldGroups::Kotai);
    const std::uint16_t df = ReadNumber(input.dfKotai, FieldGroups::Kotai);
    const std::uint16_t sp = ReadNumber(input.spKotai, FieldGroups::Kotai);
    const std::uint16_t ag = ReadNumber(input.agKotai, FieldGroups::Kotai);
    const std::uint16_t hpKiso = KisoLevel(ReadNumber(input.hpKiso, FieldGroups::Kiso));
    const std::uint16_t atKiso = KisoLevel(ReadNumber(input.atKiso, FieldGroups::Kiso));
    const std::uint16_t dfKiso = KisoLevel(ReadNumber(input.dfKiso, FieldGroups::Kiso));
    const std::uint16_t spKiso = KisoLevel(ReadNumber(input.spKiso, FieldGroups::Kiso));
    const std::uint16_t agKiso = KisoLevel(ReadNumber(input.agKiso, FieldGroups::Kiso));
    const std::uint16_t hpKotai = CalcHPKotai(at, df, ag, sp);

    CalcOutputTexts out;
    out.hpKotai = Decimal(hpKotai);
    out.hpKisoLevel = Decimal(hpKiso);
    out.atKisoLevel = Decimal(atKiso);
    out.dfKisoLevel = Decimal(dfKiso);
    out.spKisoLevel = Decimal(spKiso);
    out.agKisoLevel = Decimal(agKiso);

    ParameterValue hp = 0, atParameter = 0, dfParameter = 0, saParameter = 0, sdParameter = 0,
                   agParameter = 0;
    if (species) {
        hp = CalcHPParameter(species->HP, hpKotai, hpKiso, level);
        atParameter = CalcStatParameter(species->AT, at, atKiso, level);
        dfParameter = CalcStatParameter(species->DF, df, dfKiso, level);
        saParameter = CalcStatParameter(species->SA, sp, spKiso, level);
        sdParameter = CalcStatParameter(species->SD, sp, spKiso, level);
        agParameter = CalcStatParameter(species->AG, ag, agKiso, level);
    }
    out.hpParameter = Decimal(hp);
    out.atParameter = Decimal(atParameter);
    out.dfParameter = Decimal(dfParameter);
    out.saParameter = Decimal(saParameter);
    out.sdParameter = Decimal(sdParameter);
    out.agParameter = Decimal(agParameter);
    return out;
}

} // namespace korvale
