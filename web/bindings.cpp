// The page's one door into the core: JavaScript hands in field texts (UTF-8)
// and file bytes, the core does every rule and search and hands back texts,
// words and bytes. The species table and its order live here, as in the
// desktop's catalogue; Shift-JIS stays bytes on this side.

#include "web/codec_dump.h"
#include "web/core_includes.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Both built-in files are raw bytes with the length kept in a separate variable. The arrays are
// declared without a size, so sizeof cannot be used here, and the length has to go along wherever
// the bytes do.
extern const unsigned char EmbeddedSpecies[];
extern const std::size_t EmbeddedSpeciesSize;
extern const unsigned char EmbeddedHelp[];
extern const std::size_t EmbeddedHelpSize;

using emscripten::val;
using namespace korvale;

namespace {

// A `row` from the page is an index into these records in their present order. Loading or sorting
// changes what a row number stands for, so the page must not carry one across either call.
SpeciesTable g_table;
// The order last given to SortSpecies, or 0 after a load. It is stored without a range check, so a
// reader has to check it before using it as an index.
int g_sortOrder = 0;
// Filled by the first HelpTopics call. A stored file or a stored error text keeps later calls from
// parsing again.
std::optional<HelpFile> g_help;
std::string g_helpError;

// The string is a plain byte container here: it can hold zero bytes and is not UTF-8.
std::string BytesOf(const val& array) {
    const std::vector<std::uint8_t> v = emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
    return std::string(v.begin(), v.end());
}

// The JavaScript array is made first and the view last, because the view is a window onto the
// module's memory and goes stale if that memory grows. `set` copies at once, so the result stays
// valid after `bytes` is gone.
val ByteArray(std::string_view bytes) {
    val out = val::global("Uint8Array").new_(bytes.size());
    out.call<void>("set", val(emscripten::typed_memory_view(
                              bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()))));
    return out;
}

// Copies through a short-lived view, as ByteArray does. The page gets its own array and may keep
// it after `words` is destroyed.
val WordArray(const std::vector<KotaiWord>& words) {
    val out = val::global("Uint16Array").new_(words.size());
    out.call<void>("set", val(emscripten::typed_memory_view(words.size(), words.data())));
    return out;
}

std::vector<KotaiWord> WordsOf(const val& array) {
    return emscripten::convertJSArrayToNumberVector<KotaiWord>(array);
}

// Each element must be a JavaScript string; it arrives as UTF-8. The order is kept, which matters
// because the callers address fields by position.
std::vector<std::string> StringsOf(const val& array) {
    std::vector<std::string> out;
    const unsigned n = array["length"].as<unsigned>();
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back(array[i].as<std::string>());
    return out;
}

val StringArray(const std::vector<std::string>& strings) {
    val out = val::array();
    for (const std::string& s : strings)
        out.call<void>("push", val(s));
    return out;
}

// Null for a negative row, a row past the end, or any row while the table is empty, so callers
// test the result before reading it. The pointer leads into g_table and must not be kept past the
// call, since a sort or a load moves the records.
const SpeciesRecord* Species(int row) {
    return row >= 0 && row < g_table.SpeciesCount() ? &g_table.records[static_cast<std::size_t>(row)]
                                                    : nullptr;
}

// The buffer size takes effect while the text becomes bytes, before the number is read. Callers
// must therefore pass the size belonging to the field: this file uses 4 for levels and parameters
// and 3 for doping counts, or the size in the field's group.
std::uint16_t FieldNumber(const std::string& utf8, int bufferSize) {
    return ConvertFieldNumber(FieldBytesFromText(utf8, bufferSize));
}

// The rows are handed over whether or not the read succeeded, so the page has to look at `ok`
// first. The message is empty on success.
val ListResult(const ListFileResult& result, const std::string& fileName) {
    val out = val::object();
    out.set("ok", result.ok);
    std::vector<std::string> rows;
    for (const std::string& row : result.rows)
        rows.push_back(Utf8FromCp932(row));
    out.set("rows", StringArray(rows));
    out.set("message", result.ok ? std::string() : ListFileErrorMessage(fileName, result));
    return out;
}

// --- species -------------------------------------------------------------

// A read species file becomes the table in use; a refused one leaves the
// table as it was and says why, in the desktop's words.
val AdoptSpecies(SpeciesFileResult result) {
    val out = val::object();
    out.set("ok", result.ok);
    // The table and its sort order change together. If the old order number stayed, ExportTable
    // would name a sorting that the new table never went through. `message` exists only after a
    // refusal.
    if (result.ok) {
        g_table = std::move(result.table);
        g_sortOrder = 0;
    } else {
        out.set("message", SpeciesFileErrorMessage(result));
    }
    return out;
}

val LoadSpecies(const std::string& bytes) {
    return AdoptSpecies(ReadSpeciesFile(bytes));
}

// The explicit length makes the string take the whole file, where a bare pointer would stop at the
// first zero byte.
val LoadBuiltinSpecies() {
    return LoadSpecies(std::string(reinterpret_cast<const char*>(EmbeddedSpecies), EmbeddedSpeciesSize));
}

// A species file the user picked goes through the desktop's own loader, which
// refuses a file larger than the limit before reading it: the bytes (at most
// one past the limit, as the page hands them in) become a file in the
// module's memory file system for the moment.
val LoadSpeciesBytes(const val& array) {
    const std::string path = "/korvale.dat";
    // A failure to create the file is not reported at this point. The load below runs in either
    // case, and its result decides what the page is told.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        const std::string bytes = BytesOf(array);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    SpeciesFileResult result = LoadSpeciesFile(path);
    // The result no longer needs the file, so it is removed whether the load succeeded or not and
    // does not stay in the module's memory.
    std::remove(path.c_str());
    return AdoptSpecies(std::move(result));
}

// How many bytes of a picked file the page reads: one past the largest file
// accepted, so that a larger one is seen to be too large.
val FileReadLimits() {
    val out = val::object();
    // Converted to double so that the page gets an ordinary JavaScript number, whatever integer
    // type the limits have.
    out.set("species", static_cast<double>(SpeciesFileMaxBytes + 1));
    out.set("list", static_cast<double>(ListFileMaxBytes + 1));
    return out;
}

// The position of a name is the row number the other calls take, so the page must fetch the names
// again after a load or a sort.
val SpeciesNames() {
    std::vector<std::string> names;
    for (const SpeciesRecord& r : g_table.records)
        names.push_back(Utf8FromCp932(r.name()));
    return StringArray(names);
}

// The seven graph rows (HP, AT, DF, SA, SD, AG, SUM): value, bar length.
val SpeciesGraph(int row) {
    val out = val::array();
    // A row outside the table gives an empty array, not seven bars of zero.
    const SpeciesRecord* r = Species(row);
    if (!r)
        return out;
    // Pointers to members let one loop read the same field from the species and from the record of
    // maxima, so a bar is always measured against the maximum of its own stat. The order of this
    // list is the order of the page's rows.
    const std::uint16_t SpeciesRecord::*fields[] = {
        &SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::SA,
        &SpeciesRecord::SD, &SpeciesRecord::AG, &SpeciesRecord::SUM};
    for (auto field : fields) {
        val bar = val::object();
        bar.set("value", r->*field);
        bar.set("length", GraphBarLength(r->*field, g_table.MaximaRecord.*field));
        out.call<void>("push", bar);
    }
    return out;
}

// Reorders the one shared table in place, then remembers the order so that ExportTable can name
// it.
void SortSpecies(int order) {
    SortSpeciesTable(g_table, order);
    g_sortOrder = order;
}

// The position of a name is the order number it belongs to: ExportTable looks up the name with the
// number given to SortSpecies.
val SortNames() {
    std::vector<std::string> names(SortNameTable.begin(), SortNameTable.end());
    return StringArray(names);
}

// --- parameter calculation -----------------------------------------------

// Ten field texts in page order: level, four individual values (AT DF SP AG),
// five base points (HP AT DF SP AG).
val CalcTexts(int row, const val& fields) {
    const std::vector<std::string> f = StringsOf(fields);
    CalcInputTexts in;
    // The position in this list ties a page field to its input: f[0] is the level, f[4] the AG
    // individual value and f[5] the HP base points. Fields missing at the end keep their default
    // and extra ones are ignored. There is no HP individual value among them, because it is an
    // output.
    std::string* slots[] = {&in.level,  &in.atKotai, &in.dfKotai, &in.spKotai, &in.agKotai,
                            &in.hpKiso, &in.atKiso,  &in.dfKiso,  &in.spKiso,  &in.agKiso};
    for (std::size_t i = 0; i < 10 && i < f.size(); ++i)
        *slots[i] = Cp932FromUtf8(f[i]);
    // A row outside the table does not end the call here, as it does in most functions below; the
    // calculation receives a null species instead.
    const CalcOutputTexts o = CalcParameterTexts(in, Species(row));
    // The page reads these twelve texts by position: the HP individual value, five base levels,
    // then six parameters.
    return StringArray({o.hpKotai, o.hpKisoLevel, o.atKisoLevel, o.dfKisoLevel, o.spKisoLevel, o.agKisoLevel,
                        o.hpSum, o.atSum, o.dfSum, o.saSum, o.sdSum, o.agSum});
}

// The stat table file for the same ten field texts; `shown` holds the derived
// HP individual value and the five base levels the page shows afterwards.
val ExportTable(const val& fields) {
    const std::vector<std::string> f = StringsOf(fields);
    // A field the page left out counts as an empty text, so a short array never causes a read past
    // its end.
    auto at = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    using namespace FieldGroups;
    // The positions are those of CalcTexts: 0 is the level, 1 to 4 the individual values, 5 to 9
    // the base points. Each group has its own buffer size, so moving a field means changing its
    // group here too.
    const std::uint16_t level = FieldNumber(at(0), Level.bufferSize);
    StatFields kotai;
    kotai.AT = FieldNumber(at(1), Kotai.bufferSize);
    kotai.DF = FieldNumber(at(2), Kotai.bufferSize);
    kotai.SP = FieldNumber(at(3), Kotai.bufferSize);
    kotai.AG = FieldNumber(at(4), Kotai.bufferSize);
    StatFields kiso;
    kiso.HP = FieldNumber(at(5), Kiso.bufferSize);
    kiso.AT = FieldNumber(at(6), Kiso.bufferSize);
    kiso.DF = FieldNumber(at(7), Kiso.bufferSize);
    kiso.SP = FieldNumber(at(8), Kiso.bufferSize);
    kiso.AG = FieldNumber(at(9), Kiso.bufferSize);
    // kotai.HP is not set from the page. The value shown below is taken from the result of this
    // call, as are the base levels.
    const StatTableValues values = MakeStatTableValues(level, kotai, kiso);
    // The stored order is checked before it indexes the name table. Outside the range the export
    // goes on with an empty name.
    const char* sortName = g_sortOrder >= 0 && g_sortOrder < SortOrderCount
                               ? SortNameTable[static_cast<std::size_t>(g_sortOrder)]
                               : "";
    val out = val::object();
    // The file's bytes are a temporary that lives until the end of this statement, which is long
    // enough because ByteArray makes a copy.
    out.set("bytes", ByteArray(WriteStatTable(values, sortName, g_table, g_table.SpeciesCount())));
    out.set("shown", StringArray({std::to_string(values.kotai.HP), std::to_string(values.kisoLevel.HP),
                                  std::to_string(values.kisoLevel.AT), std::to_string(values.kisoLevel.DF),
                                  std::to_string(values.kisoLevel.SP), std::to_string(values.kisoLevel.AG)}));
    return out;
}

// What each value-menu command writes: nine numbers (AT DF SP AG individual
// values, HP AT DF SP AG base points) and which half it writes.
val Presets() {
    // The page receives the presets in this order and without names, so a change of order changes
    // which preset a position means.
    const ValuePreset presets[] = {ValuePresets::KotaiHighest,   ValuePresets::KotaiLowest,
                                   ValuePresets::KisoHighest,    ValuePresets::KisoLowest,
                                   ValuePresets::KisoFullDoping, ValuePresets::AllHighest,
                                   ValuePresets::AllLowest,      ValuePresets::KotaiOnlyHighest};
    val out = val::array();
    for (const ValuePreset& p : presets) {
        val v = val::object();
        v.set("values",
              StringArray({std::to_string(p.atKotai), std::to_string(p.dfKotai), std::to_string(p.spKotai),
                           std::to_string(p.agKotai), std::to_string(p.hpKiso), std::to_string(p.atKiso),
                           std::to_string(p.dfKiso), std::to_string(p.spKiso), std::to_string(p.agKiso)}));
        // All nine numbers are present even when only one half is to be written, so the page has
        // to obey these two flags before it fills the fields.
        v.set("setKotai", p.setKotai);
        v.set("setKiso", p.setKiso);
        out.call<void>("push", v);
    }
    return out;
}

// --- field checks --------------------------------------------------------

const FieldGroup* GroupByName(const std::string& name) {
    using namespace FieldGroups;
    // The names are compared exactly, including case. An unknown name ends in null, which both
    // callers handle.
    if (name == "Level")
        return &Level;
    if (name == "Kotai")
        return &Kotai;
    if (name == "Kiso")
        return &Kiso;
    if (name == "ObservedLevel")
        return &ObservedLevel;
    if (name == "ObservedParam")
        return &ObservedParam;
    if (name == "Doping")
        return &Doping;
    return nullptr;
}

// "" when the field's text passes its group's check, else the warning.
std::string FieldCheck(const std::string& utf8, const std::string& group) {
    const FieldGroup* g = GroupByName(group);
    // An unknown group gives the same empty text as a passed check, so a misspelt group name shows
    // no warning.
    if (!g)
        return {};
    // The check sees the bytes as the field's buffer size lets them be read, not the raw page
    // text. The empty text is tested first and always yields the warning.
    const std::string text = FieldBytesFromText(utf8, g->bufferSize);
    return !text.empty() && IsNumberInRange(text, g->min, g->max) ? std::string() : std::string(g->message);
}

// For an unknown group the object comes back without properties.
val FieldGroupInfo(const std::string& group) {
    const FieldGroup* g = GroupByName(group);
    val out = val::object();
    if (g) {
        out.set("bufferSize", g->bufferSize);
        out.set("recalc", g->recalc);
    }
    return out;
}

std::string ErrorCaptionText() {
    return ErrorCaption;
}

int FieldNumberBinding(const std::string& utf8, int bufferSize) {
    return FieldNumber(utf8, bufferSize);
}

// --- parameter check and program check -----------------------------------

class NoProgress final : public SearchProgress {
  public:
    // The search runs to its end inside one call from the page and its words come back as the
    // return value, so there is nobody to report progress to.
    void SetMaximum(int) override {}
    void WordFound(KotaiWord) override {}
    void ProgressAt(int) override {}
};

// Six parameter texts HP AT DF SA SD AG, read as the page reads them.
val ParameterCheckWords(int row, const std::string& levelText, const val& params, bool shiny) {
    const SpeciesRecord* species = Species(row);
    // No species gives an empty array, the same answer as a search that finds nothing.
    if (!species)
        return WordArray({});
    const std::vector<std::string> p = StringsOf(params);
    // Every parameter is read with the same width of 4, and a missing one is read as an empty
    // text.
    auto n = [&](std::size_t i) { return FieldNumber(i < p.size() ? p[i] : std::string(), 4); };
    const ObservedParameters observed{n(0), n(1), n(2), n(3), n(4), n(5)};
    NoProgress progress;
    return WordArray(ParameterCheck(*species, FieldNumber(levelText, 4), observed, shiny, progress));
}

// The row of the observation list for twelve field texts (level, six
// parameters, five doping counts).
std::string ObservationRow(const val& fields) {
    const std::vector<std::string> f = StringsOf(fields);
    // Positions decide both meaning and width: 0 is the level and 1 to 6 the parameters, with
    // width 4; 7 to 11 are the doping counts, with width 3.
    auto n = [&](std::size_t i, int buffer) {
        return FieldNumber(i < f.size() ? f[i] : std::string(), buffer);
    };
    ProgramEntry e;
    e.level = n(0, 4);
    e.observed = {n(1, 4), n(2, 4), n(3, 4), n(4, 4), n(5, 4), n(6, 4)};
    e.doping = {n(7, 3), n(8, 3), n(9, 3), n(10, 3), n(11, 3)};
    // This row text is what ObservationFields and ProgramCheckWords parse again. It passes between
    // page and core without a code page conversion in either direction.
    return FormatProgramEntry(e);
}

// The twelve numbers of a row, for showing it in the fields again.
val ObservationFields(const std::string& row) {
    const ProgramEntry e = ParseProgramEntry(row);
    // The order must match the positions ObservationRow reads, so that numbers put back into the
    // fields produce the same observation again.
    const int v[] = {e.level,       e.observed.HP, e.observed.AT, e.observed.DF, e.observed.SA, e.observed.SD,
                     e.observed.AG, e.doping.HP,   e.doping.AT,   e.doping.DF,   e.doping.SP,   e.doping.AG};
    val out = val::array();
    for (int x : v)
        out.call<void>("push", x);
    return out;
}

val ProgramCheckWords(int row, const val& rows) {
    const SpeciesRecord* species = Species(row);
    if (!species)
        return WordArray({});
    // All observations go into one search for one species, so the rows must belong to the same
    // creature.
    std::vector<ProgramEntry> entries;
    for (const std::string& r : StringsOf(rows))
        entries.push_back(ParseProgramEntry(r));
    NoProgress progress;
    return WordArray(ProgramCheck(*species, entries, progress));
}

// The page's number is cut to the width of a word: 65541 (0x10005) is treated as 5.
std::string WordText(int word) {
    return FormatKotaiWord(static_cast<KotaiWord>(word));
}

// --- candidates ----------------------------------------------------------

DopingCounts DopingOf(const val& doping) {
    const std::vector<int> d = emscripten::convertJSArrayToNumberVector<int>(doping);
    // Counts missing at the end become 0, so an empty array means no doping at all.
    auto at = [&](std::size_t i) { return static_cast<std::uint16_t>(i < d.size() ? d[i] : 0); };
    return {at(0), at(1), at(2), at(3), at(4)};
}

// What the candidates window shows for `words`, found for `row` at `level`
// with `doping` (HP AT DF SP AG).
val Candidates(const val& wordArray, int row, int level, const val& doping) {
    const SpeciesRecord* species = Species(row);
    val out = val::object();
    if (!species)
        return out;
    const std::vector<KotaiWord> words = WordsOf(wordArray);
    const DopingCounts d = DopingOf(doping);
    // The base levels come from the doping counts alone; no base points from defeats enter the
    // calculation.
    const KisoLevels kiso = DopingKisoLevels(d);
    const auto lv = static_cast<std::uint16_t>(level);
    out.set("species", Utf8FromCp932(species->name()));
    const CandidateSummary summary = SummarizeCandidates(words);
    out.set("count", summary.wordCount);
    out.set("countText", CandidateCountText(summary.wordCount));
    std::vector<std::string> remaining, perValue, split;
    // The splits run parallel to summary.values: entry i of both belongs to the same stat, and the
    // loop relies on their equal length and order.
    const auto splits = FindSplitLevels(*species, summary, lv, kiso);
    for (std::size_t i = 0; i < summary.values.size(); ++i) {
        remaining.push_back(RemainingValuesText(summary.values[i]));
        perValue.push_back(WordsPerValueText(summary.values[i]));
        split.push_back(SplitLevelsText(splits[i]));
    }
    out.set("remaining", StringArray(remaining));
    out.set("perValue", StringArray(perValue));
    out.set("split", StringArray(split));
    out.set("assumption", SplitAssumptionText(d, lv));
    return out;
}

// One result row taken apart: five individual values (KotaiStatOrder) and the
// six parameters, each with its name.
val DecodeRow(int word, int row, int level, const val& doping) {
    const SpeciesRecord* species = Species(row);
    val out = val::object();
    if (!species)
        return out;
    // The parameters are worked out from the level and doping given here, so they agree with the
    // search only if the page passes the same values it searched with.
    const KisoLevels kiso = DopingKisoLevels(DopingOf(doping));
    const CandidateRow c =
        DecodeCandidate(static_cast<KotaiWord>(word), *species, static_cast<std::uint16_t>(level), kiso);
    val kotai = val::array();
    // Each value is taken from the word by stat code, so names and values cannot drift apart if
    // the order of the list changes.
    for (StatCode stat : KotaiStatOrder) {
        val k = val::object();
        k.set("name", std::string(StatName(stat)));
        k.set("value", KotaiOf(c.word, stat));
        kotai.call<void>("push", k);
    }
    out.set("kotai", kotai);
    const std::pair<StatCode, std::uint16_t> parameters[] = {
        {StatCode::HP, c.parameters.HP}, {StatCode::AT, c.parameters.AT}, {StatCode::DF, c.parameters.DF},
        {StatCode::SA, c.parameters.SA}, {StatCode::SD, c.parameters.SD}, {StatCode::AG, c.parameters.AG}};
    val params = val::array();
    for (const auto& [stat, value] : parameters) {
        val p = val::object();
        p.set("name", std::string(StatName(stat)));
        p.set("value", value);
        params.call<void>("push", p);
    }
    out.set("parameters", params);
    out.set("species", Utf8FromCp932(species->name()));
    return out;
}

// Takes the same arguments as Candidates. A row outside the table gives an empty text.
std::string ClipboardText(const val& wordArray, int row, int level, const val& doping) {
    const SpeciesRecord* species = Species(row);
    if (!species)
        return {};
    return CandidateClipboardText(WordsOf(wordArray), *species, static_cast<std::uint16_t>(level),
                                  DopingKisoLevels(DopingOf(doping)));
}

std::vector<int> KotaiOfWord(int word) {
    // Four values come out of the word. HP is not among them, because it is derived from the
    // others.
    const KotaiValues v = UnpackKotaiWord(static_cast<KotaiWord>(word));
    return {v.AT, v.DF, v.SP, v.AG};
}

// The vector is copied into a plain JavaScript array, since embind can return a std::vector only
// after its type has been registered.
val KotaiOfWordBinding(int word) {
    val out = val::array();
    for (int v : KotaiOfWord(word))
        out.call<void>("push", v);
    return out;
}

// --- lists and files -----------------------------------------------------

val ReadObservationBytes(const val& array, const std::string& fileName) {
    // The file goes in as raw bytes and is read against the table in use. The name serves only for
    // the error message.
    return ListResult(ReadObservationFile(BytesOf(array), g_table), fileName);
}

val ReadDefeatBytes(const val& array, const std::string& fileName) {
    return ListResult(ReadDefeatListFile(BytesOf(array), g_table), fileName);
}

// The way back from ListResult: each row returns to code page 932 before the file is put together.
// A character without a code there is written as a question mark.
val ListBytes(const val& rows) {
    std::vector<std::string> bytes;
    for (const std::string& r : StringsOf(rows))
        bytes.push_back(Cp932FromUtf8(r));
    return ByteArray(ListFileBytes(bytes));
}

// --- base-point planner --------------------------------------------------

// Five rows (HP AT DF SP AG): defeats to base level 63, plain and after full
// doping; null where the base stat is 0.
val DefeatCounts(int row) {
    val out = val::array();
    const SpeciesRecord* r = Species(row);
    if (!r)
        return out;
    // Five rows are built from a record with six stats: the SP row uses SA, and SD is not used.
    const std::uint16_t bases[] = {r->HP, r->AT, r->DF, r->SA, r->AG};
    for (std::uint16_t base : bases) {
        val v = val::object();
        const auto plain = KisoDefeatCount(KisoPointsToMaxLevel, base);
        const auto doped = KisoDefeatCount(KisoPointsToMaxLevelDoped, base);
        // An absent count becomes null and not 0, so the page can tell a stat that defeats never
        // raise from one that needs no defeats.
        v.set("plain", plain ? val(*plain) : val::null());
        v.set("doped", doped ? val(*doped) : val::null());
        out.call<void>("push", v);
    }
    return out;
}

// The rows are turned back into code page 932 first, because the species names in the table are
// kept in that encoding.
val KisoTotalsOf(const val& rows) {
    std::vector<std::string> bytes;
    for (const std::string& r : StringsOf(rows))
        bytes.push_back(Cp932FromUtf8(r));
    const KisoTotals t = SumKisoList(bytes, g_table);
    return StringArray({std::to_string(t.HP), std::to_string(t.AT), std::to_string(t.DF),
                        std::to_string(t.SP), std::to_string(t.AG)});
}

// --- help ----------------------------------------------------------------

val HelpTopics() {
    // The help is parsed on first use. The outcome is stored either way, and after a failure the
    // page gets an empty array.
    if (!g_help && g_helpError.empty()) {
        HelpParseResult parsed =
            ParseHelpFile(std::string_view(reinterpret_cast<const char*>(EmbeddedHelp), EmbeddedHelpSize));
        if (parsed.file)
            g_help = std::move(parsed.file);
        else
            g_helpError = parsed.error;
    }
    val out = val::array();
    if (!g_help)
        return out;
    for (const HelpTopic& t : g_help->topics) {
        val topic = val::object();
        topic.set("context", t.context);
        topic.set("title", t.title);
        topic.set("keywords", StringArray(t.keywords));
        val lines = val::array();
        std::size_t start = 0;
        // The comparison includes the end of the text so that a last empty line counts. For "a\n"
        // (size 2) the first pass gives "a" and sets start to 2, the second gives an empty line
        // and sets start to 3, which ends the loop. An empty body gives one empty line.
        while (start <= t.body.size()) {
            // find returns npos on the last line, and min turns that into the end of the body.
            const std::size_t end = std::min(t.body.find('\n', start), t.body.size());
            val spans = val::array();
            if (const auto split =
                    SplitHelpLine(std::string_view(t.body).substr(start, end - start), &*g_help))
                for (const HelpSpan& s : *split) {
                    val span = val::object();
                    span.set("text", s.text);
                    span.set("link", s.link);
                    spans.call<void>("push", span);
                }
            // A line that could not be split is still added, with no spans, so the number of lines
            // stays that of the body.
            lines.call<void>("push", spans);
            start = end + 1;
        }
        topic.set("lines", lines);
        out.call<void>("push", topic);
    }
    return out;
}

// Every keyword once, in the help file's own order, with the topics that list it.
val HelpKeywords() {
    // Called for its side effect of filling g_help; the array it returns is dropped. This lets the
    // page ask for keywords before topics.
    HelpTopics();
    val out = val::array();
    if (!g_help)
        return out;
    for (const HelpKeyword& k : g_help->KeywordIndex()) {
        val entry = val::object();
        entry.set("keyword", k.keyword);
        val contexts = val::array();
        // These numbers are the `context` values of the topics, not positions in the topic array.
        for (int c : k.contexts)
            contexts.call<void>("push", c);
        entry.set("contexts", contexts);
        out.call<void>("push", entry);
    }
    return out;
}

// --- code page 932 and timing --------------------------------------------

std::string DecodeDump() {
    // The dump consists of hex digits, blanks and line feeds, so it survives the conversion to a
    // JavaScript string unchanged.
    return Cp932DecodeDump();
}
std::string EncodeDump() {
    return Cp932EncodeDump();
}
// When this is false the browser-side conversions return empty texts, so names and rows would come
// out blank.
bool CodecAvailable() {
    return Cp932ConversionAvailable();
}

// The parameter check over all words `repeat` times, timed inside the module:
// what the benchmark sets beside the native kernel. Returns microseconds per run.
double TimeParameterCheck(int row, int level, const val& params, int repeat) {
    const SpeciesRecord* species = Species(row);
    if (!species)
        return -1;
    // The parameters arrive as numbers, not as field texts, and are converted before the clock
    // starts, so only the search is timed. `repeat` must be at least 1, because the total is
    // divided by it.
    const std::vector<int> p = emscripten::convertJSArrayToNumberVector<int>(params);
    auto at = [&](std::size_t i) { return static_cast<std::uint16_t>(i < p.size() ? p[i] : 0); };
    const ObservedParameters observed{at(0), at(1), at(2), at(3), at(4), at(5)};
    NoProgress progress;
    // The number of hits is added up and tested after the loop so that the searches have a used
    // result and cannot be optimised away.
    std::size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
        found +=
            ParameterCheck(*species, static_cast<std::uint16_t>(level), observed, false, progress).size();
    const auto end = std::chrono::steady_clock::now();
    if (found == static_cast<std::size_t>(-1))
        return 0;
    return std::chrono::duration<double, std::micro>(end - start).count() / repeat;
}

} // namespace

// The quoted names are what the page's script calls, so a C++ function can be renamed freely but a
// quoted name only together with the script. They exist once the module has finished starting.
EMSCRIPTEN_BINDINGS(korvale) {
    using emscripten::function;
    function("loadBuiltinSpecies", &LoadBuiltinSpecies);
    function("loadSpeciesBytes", &LoadSpeciesBytes);
    function("fileReadLimits", &FileReadLimits);
    function("speciesNames", &SpeciesNames);
    function("speciesGraph", &SpeciesGraph);
    function("sortSpecies", &SortSpecies);
    function("sortNames", &SortNames);
    function("calcTexts", &CalcTexts);
    function("exportTable", &ExportTable);
    function("presets", &Presets);
    function("fieldCheck", &FieldCheck);
    function("fieldGroup", &FieldGroupInfo);
    function("fieldNumber", &FieldNumberBinding);
    function("errorCaption", &ErrorCaptionText);
    function("parameterCheck", &ParameterCheckWords);
    function("observationRow", &ObservationRow);
    function("observationFields", &ObservationFields);
    function("programCheck", &ProgramCheckWords);
    function("wordText", &WordText);
    function("kotaiOfWord", &KotaiOfWordBinding);
    function("candidates", &Candidates);
    function("decodeRow", &DecodeRow);
    function("clipboardText", &ClipboardText);
    function("readObservationFile", &ReadObservationBytes);
    function("readDefeatListFile", &ReadDefeatBytes);
    function("listFileBytes", &ListBytes);
    function("defeatCounts", &DefeatCounts);
    function("kisoTotals", &KisoTotalsOf);
    function("helpTopics", &HelpTopics);
    function("helpKeywords", &HelpKeywords);
    function("cp932DecodeDump", &DecodeDump);
    function("cp932EncodeDump", &EncodeDump);
    function("cp932Available", &CodecAvailable);
    function("timeParameterCheck", &TimeParameterCheck);
}
