// The core's own answers, natively and with the desktop's code page 932
// converter, for the browser tests to hold the page against. Reads one case per
// line on standard input (fields separated by tabs), answers one JSON line each.
//
//   species <path>                        load a species file (default: data/korvale.dat)
//   calc <order> <row> <10 field texts>   the twelve label texts of the parameter page
//   export <order> <10 field texts>       the stat table file, hex
//   check <order> <row> <level> <6 parameter texts> <shiny 0|1>   result words, hex
//   program <order> <row> <rows...>       program check words for observation rows
//   row <12 field texts>                  the observation row the fields make
//   planner <order> <row> <names...>      defeat counts and totals of a defeat list
//   field <group> <text>                  the field check's message, "" when it passes
//   speciesfile <path>                    the desktop loader's message for a refused species file, "" if
//   accepted listfile <kind> <name> <path>         rows or message of an observation or defeat list file
//   codec <decode path> <encode path>     writes both code page 932 dumps

#include "web/codec_dump.h"
#include "web/core_includes.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace korvale;

namespace {

std::string g_speciesPath;
SpeciesTable g_table;

std::string Json(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + Json(items[i]);
    return out + "]";
}

std::string Hex(std::string_view bytes) {
    static const char d[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += d[static_cast<unsigned char>(c) >> 4];
        out += d[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void LoadTable(int order) {
    const SpeciesFileResult r = ReadSpeciesFile(ReadFile(g_speciesPath));
    g_table = r.table;
    if (order != 0)
        SortSpeciesTable(g_table, order);
}

std::uint16_t Number(const std::string& utf8, int buffer) {
    return ConvertFieldNumber(FieldBytesFromText(utf8, buffer));
}

std::string Words(const std::vector<KotaiWord>& words) {
    std::string out;
    for (const KotaiWord w : words)
        out += (out.empty() ? "" : " ") + FormatKotaiWord(w);
    return Json(out);
}

class NoProgress : public SearchProgress {
  public:
    void SetMaximum(int) override {}
    void WordFound(KotaiWord) override {}
    void ProgressAt(int) override {}
};

const FieldGroup* Group(const std::string& name) {
    using namespace FieldGroups;
    for (const auto& [n, g] : {std::pair{"Level", &Level},
                               {"Kotai", &Kotai},
                               {"Kiso", &Kiso},
                               {"ObservedLevel", &ObservedLevel},
                               {"ObservedParam", &ObservedParam},
                               {"Doping", &Doping}})
        if (name == n)
            return g;
    return nullptr;
}

std::string Answer(const std::vector<std::string>& a) {
    const std::string& verb = a[0];
    auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
    if (verb == "species") {
        g_speciesPath = arg(1);
        return "null";
    }
    if (verb == "calc") {
        LoadTable(std::stoi(arg(1)));
        const int row = std::stoi(arg(2));
        CalcInputTexts in{Cp932FromUtf8(arg(3)), Cp932FromUtf8(arg(4)),  Cp932FromUtf8(arg(5)),
                          Cp932FromUtf8(arg(6)), Cp932FromUtf8(arg(7)),  Cp932FromUtf8(arg(8)),
                          Cp932FromUtf8(arg(9)), Cp932FromUtf8(arg(10)), Cp932FromUtf8(arg(11)),
                          Cp932FromUtf8(arg(12))};
        const CalcOutputTexts o = CalcParameterTexts(
            in, row >= 0 && row < g_table.SpeciesCount() ? &g_table.records[row] : nullptr);
        return JsonArray({o.hpKotai, o.hpKisoLevel, o.atKisoLevel, o.dfKisoLevel, o.spKisoLevel,
                          o.agKisoLevel, o.hpSum, o.atSum, o.dfSum, o.saSum, o.sdSum, o.agSum});
    }
    if (verb == "export") {
        const int order = std::stoi(arg(1));
        LoadTable(order);
        using namespace FieldGroups;
        StatFields kotai{0, Number(arg(3), Kotai.bufferSize), Number(arg(4), Kotai.bufferSize),
                         Number(arg(5), Kotai.bufferSize), Number(arg(6), Kotai.bufferSize)};
        StatFields kiso{Number(arg(7), Kiso.bufferSize), Number(arg(8), Kiso.bufferSize),
                        Number(arg(9), Kiso.bufferSize), Number(arg(10), Kiso.bufferSize),
                        Number(arg(11), Kiso.bufferSize)};
        const StatTableValues v = MakeStatTableValues(Number(arg(2), Level.bufferSize), kotai, kiso);
        return Json(Hex(WriteStatTable(v, SortNameTable[static_cast<std::size_t>(order)], g_table,
                                       g_table.SpeciesCount())));
    }
    if (verb == "check") {
        LoadTable(std::stoi(arg(1)));
        const ObservedParameters observed{Number(arg(4), 4), Number(arg(5), 4), Number(arg(6), 4),
                                          Number(arg(7), 4), Number(arg(8), 4), Number(arg(9), 4)};
        NoProgress progress;
        return Words(ParameterCheck(g_table.records[std::stoi(arg(2))], Number(arg(3), 4), observed,
                                    arg(10) == "1", progress));
    }
    if (verb == "program") {
        LoadTable(std::stoi(arg(1)));
        std::vector<ProgramEntry> entries;
        for (std::size_t i = 3; i < a.size(); ++i)
            entries.push_back(ParseProgramEntry(a[i]));
        NoProgress progress;
        return Words(ProgramCheck(g_table.records[std::stoi(arg(2))], entries, progress));
    }
    if (verb == "row") {
        ProgramEntry e;
        e.level = Number(arg(1), 4);
        e.observed = {Number(arg(2), 4), Number(arg(3), 4), Number(arg(4), 4),
                      Number(arg(5), 4), Number(arg(6), 4), Number(arg(7), 4)};
        e.doping = {Number(arg(8), 3), Number(arg(9), 3), Number(arg(10), 3), Number(arg(11), 3),
                    Number(arg(12), 3)};
        return Json(FormatProgramEntry(e));
    }
    if (verb == "planner") {
        LoadTable(std::stoi(arg(1)));
        const SpeciesRecord& r = g_table.records[std::stoi(arg(2))];
        std::vector<std::string> counts;
        for (const std::uint16_t base : {r.HP, r.AT, r.DF, r.SA, r.AG}) {
            const auto plain = KisoDefeatCount(KisoPointsToMaxLevel, base);
            const auto doped = KisoDefeatCount(KisoPointsToMaxLevelDoped, base);
            counts.push_back(plain ? std::to_string(*plain) : "－");
            counts.push_back(doped ? std::to_string(*doped) : "－");
        }
        std::vector<std::string> rows;
        for (std::size_t i = 3; i < a.size(); ++i)
            rows.push_back(Cp932FromUtf8(a[i]));
        const KisoTotals t = SumKisoList(rows, g_table);
        return "{\"counts\":" + JsonArray(counts) + ",\"totals\":" +
               JsonArray({std::to_string(t.HP), std::to_string(t.AT), std::to_string(t.DF),
                          std::to_string(t.SP), std::to_string(t.AG)}) +
               "}";
    }
    if (verb == "field") {
        const FieldGroup* g = Group(arg(1));
        const std::string text = FieldBytesFromText(arg(2), g->bufferSize);
        return Json(!text.empty() && IsNumberInRange(text, g->min, g->max) ? "" : g->message);
    }
    if (verb == "speciesfile") {
        const SpeciesFileResult r = LoadSpeciesFile(arg(1));
        return Json(r.ok ? "" : SpeciesFileErrorMessage(r));
    }
    if (verb == "listfile") {
        LoadTable(0);
        const ListFileBytesRead read = ReadListFileBytes(arg(3));
        const std::string& bytes = read.bytes;
        const ListFileResult r = arg(1) == "observation" ? ReadObservationFile(bytes, g_table)
                                                         : ReadDefeatListFile(bytes, g_table);
        std::vector<std::string> rows;
        for (const std::string& row : r.rows)
            rows.push_back(Utf8FromCp932(row));
        return "{\"ok\":" + std::string(r.ok ? "true" : "false") + ",\"rows\":" + JsonArray(rows) +
               ",\"message\":" + Json(r.ok ? "" : ListFileErrorMessage(arg(2), r)) + "}";
    }
    if (verb == "listbytes") {
        std::vector<std::string> rows;
        for (std::size_t i = 1; i < a.size(); ++i)
            rows.push_back(Cp932FromUtf8(a[i]));
        return Json(Hex(ListFileBytes(rows)));
    }
    if (verb == "codec") {
        std::ofstream(arg(1), std::ios::binary) << Cp932DecodeDump();
        std::ofstream(arg(2), std::ios::binary) << Cp932EncodeDump();
        return "null";
    }
    return Json("unknown case " + verb);
}

} // namespace

int main(int argc, char** argv) {
    g_speciesPath = argc > 1 ? argv[1] : "data/korvale.dat";
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        std::cout << Answer(fields) << '\n' << std::flush;
    }
}
