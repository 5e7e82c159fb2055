// The page models' own answers, natively and with the desktop's code page 932
// converter, for the browser tests to hold the page against: the same models
// the page binds, so that the page's glue is what the tests check. Reads one case per
// line on standard input (fields separated by tabs), answers one JSON line each.
//
//   species <path>                        load a species file (default: data/korvale.dat)
//   calc <order> <row> <10 field texts>   the twelve labels' texts of the parameter page, by label
//   fields <surface>                      the names of the surface's fields in tab order
//   export <order> <10 field texts>       the stat table file, hex
//   check <order> <row> <level> <6 parameter texts> <shiny 0|1>   result words, hex
//   program <order> <row> <rows...>       program check words for observation rows
//   planner <order> <row> <names...>      defeat counts and totals of a defeat list
//   field <name> <text>                   the warning of the field of that control name, "" when it passes
//   speciesfile <path>                    the desktop loader's message for a refused species file, or ""
//   listfile <kind> <name> <path>         the message of a refused observation or defeat list file, or ""
//   listbytes <kind> <order> <row> <rows...>   the file a save writes with that species selected, hex
//   codec <decode path> <encode path>     writes both code page 932 dumps
//   transfer <path>                       a transfer file read and written again (hex), and its records
//   import <path>                         the report of reading a transfer file into an empty roster
//   texts <creature name>                 the kept creatures' messages the page shows

#include "core/pages/calc_page.h"
#include "core/pages/list_files.h"
#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/planner/defeat_list_file.h"
#include "core/roster/creature_record.h"
#include "core/roster/roster.h"
#include "core/search/individual_search.h"
#include "core/search/observation_file.h"
#include "core/store/creature_store.h"
#include "core/text/sjis_codec.h"
#include "web/codec_dump.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace korvale;

namespace {

std::string g_speciesPath;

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

std::string Words(const std::vector<KotaiWord>& words) {
    std::string out;
    for (const KotaiWord w : words)
        out += (out.empty() ? "" : " ") + FormatKotaiWord(w);
    return Json(out);
}

// The page state with the species file in the order, `row` selected.
PageState StateAt(int order, int row = -1) {
    PageState state;
    state.setTable(ReadSpeciesFile(ReadFile(g_speciesPath)).table);
    if (order != 0)
        state.sortBy(static_cast<SortOrder>(order));
    state.select(row);
    return state;
}

CalcPage CalcWith(const std::vector<std::string>& a, std::size_t first) {
    CalcPage page;
    for (int i = 0; i < CalcFieldCount; ++i)
        page.setText(static_cast<CalcField>(i), first + i < a.size() ? a[first + i] : std::string());
    return page;
}

std::vector<std::string> RowsFrom(const std::vector<std::string>& a, std::size_t first) {
    std::vector<std::string> rows;
    for (std::size_t i = first; i < a.size(); ++i)
        rows.push_back(Cp932FromUtf8(a[i]));
    return rows;
}

// The same page models the page binds, answering with their texts.
std::string Answer(const std::vector<std::string>& a) {
    const std::string& verb = a[0];
    auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
    if (verb == "species") {
        g_speciesPath = arg(1);
        return "null";
    }
    if (verb == "calc") {
        const PageState state = StateAt(std::stoi(arg(1)), std::stoi(arg(2)));
        std::string out;
        for (const ShownText& t : CalcWith(a, 3).shownResults(state.selectedSpecies()))
            out += (out.empty() ? "{" : ",") + Json(t.label) + ":" + Json(t.text);
        return out + "}";
    }
    if (verb == "fields") {
        std::vector<std::string> names;
        for (int s = 0; s < SurfaceCount; ++s)
            if (arg(1) == SurfaceName(static_cast<Surface>(s)))
                for (const Control* f : SurfaceFields(static_cast<Surface>(s)))
                    names.emplace_back(f->name);
        return JsonArray(names);
    }
    if (verb == "export")
        return Json(Hex(CalcWith(a, 2).exportFile(StateAt(std::stoi(arg(1)))).bytes));
    if (verb == "check") {
        const PageState state = StateAt(std::stoi(arg(1)), std::stoi(arg(2)));
        CheckTexts texts;
        for (int i = 0; i < CheckFieldCount; ++i)
            texts[static_cast<std::size_t>(i)] = arg(3 + static_cast<std::size_t>(i));
        const CheckInput input = CheckInputFromFields(texts);
        NoSearchProgress progress;
        return Words(
            ParameterCheck(*state.selectedSpecies(), input.level, input.observed, arg(10) == "1", progress));
    }
    if (verb == "program") {
        const PageState state = StateAt(std::stoi(arg(1)), std::stoi(arg(2)));
        NoSearchProgress progress;
        return Words(ProgramCheck(*state.selectedSpecies(),
                                  ObservationsOfRows(std::vector<std::string>(a.begin() + 3, a.end())),
                                  progress));
    }
    if (verb == "planner") {
        const PageState state = StateAt(std::stoi(arg(1)), std::stoi(arg(2)));
        std::vector<std::string> counts;
        for (const DefeatCountRow& row : DefeatCountRows(*state.selectedSpecies())) {
            counts.push_back(row.plain);
            counts.push_back(row.doped);
        }
        const DefeatListTotals t = SumDefeatList(RowsFrom(a, 3), state.table());
        return "{\"counts\":" + JsonArray(counts) +
               ",\"totals\":" + JsonArray(std::vector<std::string>(t.totals.begin(), t.totals.end())) + "}";
    }
    if (verb == "field") {
        const FieldGroup& group = *ControlNamed(arg(1)).group;
        return Json(FieldTextPasses(arg(2), group) ? "" : group.message);
    }
    if (verb == "speciesfile") {
        const SpeciesFileResult r = LoadSpeciesFile(arg(1));
        return Json(r.ok ? "" : SpeciesFileErrorMessage(r));
    }
    if (verb == "listfile") {
        const PageState state = StateAt(0);
        const ListFileBytesRead read = ReadListFileBytes(arg(3));
        const ListKind kind = arg(1) == "observation" ? ListKind::Observation : ListKind::Defeat;
        const ListFileResult r = kind == ListKind::Observation
                                     ? ReadObservationFile(read.bytes, state.table())
                                     : ReadDefeatListFile(read.bytes, state.table());
        const ListLoad load = LoadListFile(kind, arg(2), r, 0, {});
        return Json(load.ok ? "" : load.message);
    }
    if (verb == "listbytes") {
        const PageState state = StateAt(std::stoi(arg(2)), std::stoi(arg(3)));
        const ListKind kind = arg(1) == "observation" ? ListKind::Observation : ListKind::Defeat;
        return Json(Hex(SaveListFile(kind, RowsFrom(a, 4), state.table(), state.selectedSpecies()).bytes));
    }
    if (verb == "transfer") {
        const TransferRead read = ReadTransferFile(ReadFile(arg(1)));
        std::vector<std::string> records;
        for (const Creature& c : read.creatures)
            records.push_back(CreatureRecordText(c));
        return "{\"ok\":" + std::string(read.ok ? "true" : "false") +
               ",\"rewritten\":" + Json(Hex(TransferFileText(read.creatures))) +
               ",\"records\":" + JsonArray(records) + "}";
    }
    if (verb == "import") {
        const TransferRead read = ReadTransferFile(ReadFile(arg(1)));
        ImportCount count = MergeCreatures({}, read.creatures).count;
        count.refused = static_cast<int>(read.refused.size());
        return Json(read.ok ? ImportReportText(count, read.refused) : read.reason);
    }
    if (verb == "texts") {
        // What the roster tells when the open creature (of that name) changed elsewhere.
        std::string told;
        Roster roster([] { return 1; }, [] { return std::string("x"); });
        roster.setTell([&](const std::string& message) { told = message; });
        Creature c;
        c.id = "x";
        c.name = arg(1);
        roster.loadStored({{c.id, CreatureRecordText(c)}}, c.id, false);
        c.memo = "changed";
        roster.loadStored({{c.id, CreatureRecordText(c)}}, {}, true);
        return "{\"changedElsewhere\":" + Json(told) +
               ",\"unknownDefeatRowHint\":" + Json(UnknownDefeatRowHint) + ",\"writeFailedQuota\":" +
               Json(StoreWriteFailedMessage(BrowserStoreReason("QuotaExceededError"))) +
               ",\"writeFailedClosed\":" +
               Json(StoreWriteFailedMessage(BrowserStoreReason("InvalidStateError"))) +
               ",\"unavailable\":" + Json(BrowserStoreUnavailableMessage(BrowserStoreReason("Unavailable"))) +
               ",\"keepCheck\":" + Json(KeepCheckAsCreatureText) + ",\"rosterMenu\":" + Json(RosterMenuText) +
               "}";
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
