/*
 * Builds the text of the stat table file from the entered values and the species records.
 * MakeStatTableValues derives what is the same for all species, so that WriteStatTable only has to
 * apply it to each record. The species lines are appended after the head has been converted, since
 * a conversion from UTF-8 would misread their names.
 */
#include "core/calc/stat_table.h"

#include "core/rules/stat_rules.h"
#include "core/text/sjis_codec.h"

#include <algorithm>
#include <cstdio>

namespace korvale {

StatTableValues MakeStatTableValues(std::uint16_t level, const StatFields& kotai,
                                    const StatFields& kisoPoints) {
    StatTableValues v;
    v.level = level;
    v.kotai = kotai;
    // Must follow the copy above, which brings in the caller's HP value.
    v.kotai.HP = CalcHPKotai(kotai.AT, kotai.DF, kotai.AG, kotai.SP);
    v.kisoPoints = kisoPoints;
    // The initialiser is positional and has to keep the member order of StatFields: HP, AT, DF,
    // SP, AG.
    v.kisoLevel = {KisoLevel(kisoPoints.HP), KisoLevel(kisoPoints.AT), KisoLevel(kisoPoints.DF),
                   KisoLevel(kisoPoints.SP), KisoLevel(kisoPoints.AG)};
    return v;
}

namespace {

constexpr const char* LineEnd = "\r\n";

// "\tHP:%d\tAT:%d\tDF:%d\tSP:%d\tAG:%d"
std::string EntryLine(const StatFields& e) {
    return "\tHP:" + std::to_string(e.HP) + "\tAT:" + std::to_string(e.AT) + "\tDF:" + std::to_string(e.DF) +
           "\tSP:" + std::to_string(e.SP) + "\tAG:" + std::to_string(e.AG);
}

std::string SpeciesLine(const SpeciesRecord& r, const StatTableValues& v) {
    const StatFields& k = v.kotai;
    const StatFields& lv = v.kisoLevel;
    // The six results are held as int because that is the type %3d reads.
    const int hp = CalcHPParameter(r.HP, k.HP, lv.HP, v.level);
    const int at = CalcStatParameter(r.AT, k.AT, lv.AT, v.level);
    const int df = CalcStatParameter(r.DF, k.DF, lv.DF, v.level);
    const int sa = CalcStatParameter(r.SA, k.SP, lv.SP, v.level);
    const int sd = CalcStatParameter(r.SD, k.SP, lv.SP, v.level);
    const int ag = CalcStatParameter(r.AG, k.AG, lv.AG, v.level);
    // The name is Shift-JIS bytes, so %-14s pads by bytes as the columns need.
    const std::string name(r.name());
    char buffer[96];
    const int n = std::snprintf(buffer, sizeof buffer, "%-14s %3d %3d %3d %3d %3d %3d", name.c_str(), hp, at,
                                df, sa, sd, ag);
    // snprintf returns the length it wanted to write, or a negative number on failure; the clamp
    // keeps the copy inside the buffer and makes a failure an empty line.
    return std::string(buffer,
                       static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

} // namespace

std::string WriteStatTable(const StatTableValues& values, std::string_view sortName,
                           const SpeciesTable& table, int count) {
    // The head is fixed Japanese text apart from numbers and the sort name, so
    // it is composed in UTF-8 and converted once.
    std::string head;
    auto line = [&head](const std::string& text) {
        head += text;
        head += '\n';
    };
    line("レベル " + std::to_string(values.level) + " ケルナドパラメータ一覧 " + std::string(sortName) +
         "順");
    line("略号の意味");
    line("AT:こうげき DF:ぼうぎょ SP:とくしゅ AG:すばやさ SA:とくこう SD:とくぼう");
    line("");
    line("個体値");
    line(EntryLine(values.kotai));
    line("基礎ﾎﾟｲﾝﾄ");
    line(EntryLine(values.kisoPoints));
    line("基礎Level");
    line(EntryLine(values.kisoLevel));
    line("");
    line("No.    名前     HP  ST  DF  SA  SD  AG");

    std::string out;
    // Line ends can be widened after the conversion because no second byte of a Shift-JIS
    // character has the value of '\n'.
    for (char c : Cp932FromUtf8(head)) {
        if (c == '\n')
            out += LineEnd;
        else
            out += c;
    }
    // A negative count gives the head alone, and one beyond the table stops at its last record.
    const int rows = std::clamp(count, 0, table.SpeciesCount());
    for (int i = 0; i < rows; ++i) {
        out += SpeciesLine(table.records[static_cast<std::size_t>(i)], values);
        out += LineEnd;
    }
    return out;
}

} // namespace korvale
