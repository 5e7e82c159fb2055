// The pages' models for the page script: the field rule, the calculation
// page, the two checks with what explains their rows, and the planner.

#include "core/pages/calc_page.h"
#include "core/pages/candidates_page.h"
#include "core/pages/check_conditions.h"
#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/gained_kiso_path.h"
#include "core/search/individual_search.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

#include <algorithm>

namespace korvale::web {
namespace {

using emscripten::val;

// A field is named by its control's name, which is its element's id; a name
// that is no field's throws.
const FieldGroup& GroupOf(const std::string& name) {
    const Control& c = ControlOf(name);
    if (!c.group)
        val::global("RangeError").new_(val(name + " is no field")).throw_();
    return *c.group;
}

// "" when the text passes, else the warning.
std::string FieldWarning(const std::string& name, const std::string& utf8) {
    const FieldGroup& group = GroupOf(name);
    return FieldTextPasses(utf8, group) ? std::string() : std::string(group.message);
}

// A passed check of this field recalculates the calculation page.
bool FieldRecalculates(const std::string& name) {
    return GroupOf(name).recalc;
}

// The number the text stands for, as the game arithmetic reads the field.
int FieldNumber(const std::string& name, const std::string& utf8) {
    return FieldTextNumber(utf8, GroupOf(name));
}

CalcField CalcFieldAt(int field) {
    CheckIndex(field, CalcFieldCount);
    return static_cast<CalcField>(field);
}

// Depends on the page's texts and also on the species selected at the moment of the call, so the
// script has to ask again after either changes.
CalcOutputTexts CalcResults(const CalcPage& page) {
    return page.results(State().selectedSpecies());
}

// A label's text, the label named by its id.
struct ShownTextView {
    std::string label;
    std::string text;
};

// An array of ShownText value objects.
val ShownTextViews(const std::vector<ShownText>& texts) {
    val out = val::array();
    for (const ShownText& t : texts)
        out.call<void>("push", val(ShownTextView{t.label, t.text}));
    return out;
}

val CalcShownResults(const CalcPage& page) {
    return ShownTextViews(page.shownResults(State().selectedSpecies()));
}

struct ExportView {
    val bytes = val::undefined();
    val shown = val::undefined();
};

ExportView CalcExport(const CalcPage& page) {
    const StatTableExport table = page.exportFile(State());
    return {ByteArray(table.bytes), ShownTextViews(table.shown)};
}

void ApplyPreset(CalcPage& page, int command) {
    const auto commands = ValueMenuCommands();
    CheckIndex(command, static_cast<int>(commands.size()));
    page.applyPreset(commands[static_cast<std::size_t>(command)].preset);
}

void ApplyKotaiWord(CalcPage& page, int word) {
    CheckIndex(word, 0x10000);
    page.applyKotaiWord(static_cast<KotaiWord>(word));
}

// Exactly N texts, whatever the script's array holds: missing ones stay empty and surplus ones are
// dropped. With N = 7 and five strings given, out[5] and out[6] are empty.
template <std::size_t N> std::array<std::string, N> TextsOf(const val& array) {
    const std::vector<std::string> v = StringsOf(array);
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N && i < v.size(); ++i)
        out[i] = v[i];
    return out;
}

// The parameter check for seven field texts (level, HP AT DF SA SD AG): the
// fault that stops it, or the words found.
struct CheckResultView {
    val fault = val::undefined();
    val words = val::undefined(); // undefined while a field fails or no species is selected
};

CheckResultView RunParameterCheck(const val& fields, bool shiny) {
    const CheckInput input = CheckInputFromFields(TextsOf<CheckFieldCount>(fields));
    CheckResultView out{FaultValue(input.fault), val::undefined()};
    const SpeciesRecord* species = State().selectedSpecies();
    if (input.fault || !species)
        return out;
    NoSearchProgress progress;
    out.words = WordArray(ParameterCheck(*species, input.level, input.observed, shiny, progress));
    return out;
}

struct RowResultView {
    val fault = val::undefined();
    std::string row;
};

RowResultView ObservationRow(const val& fields) {
    const ObservationRowResult added = ObservationRowFromFields(TextsOf<ObservationFieldCount>(fields));
    return {FaultValue(added.fault), added.row};
}

// The open creature's observation rows and planned defeats (Shift-JIS).
const std::vector<std::string>& ObservationRows() {
    return KeptRoster().observations().rows();
}
const std::vector<std::string>& DefeatRows() {
    return KeptRoster().defeats().rows();
}
// The check has to come before the subscript: operator[] tests no bounds, and the cast would turn
// a negative row into a huge index.
const std::string& ObservationAt(int row) {
    CheckIndex(row, KeptRoster().observations().count());
    return ObservationRows()[static_cast<std::size_t>(row)];
}

// The species list's row the script names, checked.
const SpeciesRecord& SpeciesAt(int row) {
    CheckIndex(row, State().table().SpeciesCount());
    return State().table().records[static_cast<std::size_t>(row)];
}

// The way back from ObservationRow: a stored row taken apart into the texts of the page's fields.
val ObservationFields(int row) {
    const ObservationTexts texts = ObservationFieldsOfRow(ObservationAt(row));
    return StringArray(std::vector<std::string>(texts.begin(), texts.end()));
}

// The base points gained an observation row carries, as the dialog's fields show them.
val GainedValues(int index) {
    const GainedTexts values = GainedTextsOfRow(ObservationAt(index));
    return StringArray(std::vector<std::string>(values.begin(), values.end()));
}

// The defeat list's totals as the dialog's fields take them, and the message
// when rows of species the table lacks were left out.
struct FilledView {
    val values = val::undefined();
    std::string message;
};

FilledView GainedFromDefeatList() {
    const DefeatListSum sum = SumDefeatRows(DefeatRows(), State().table());
    const GainedTexts texts = GainedTextsOfTotals(sum.totals);
    return {StringArray(std::vector<std::string>(texts.begin(), texts.end())), sum.message};
}

// The row's base points from the dialog's fields, put into the open
// creature's row; the fault is null when the row took them.
RowResultView ObservationWithGained(int index, const val& fields) {
    const ObservationRowResult changed =
        ObservationRowWithGained(ObservationAt(index), TextsOf<GainedFieldCount>(fields));
    if (!changed.fault)
        KeptRoster().setObservation(index, changed.row);
    return {FaultValue(changed.fault), changed.row};
}

// The open creature's rows checked under the species of that row of the
// species list (the one speciesForCheck gives).
val RunProgramCheck(int speciesRow) {
    // The selected species plays no part here, only `speciesRow`. ProgramConditions has to be
    // given the same row, or the tool tips would explain these words by another species.
    NoSearchProgress progress;
    return WordArray(ProgramCheck(SpeciesAt(speciesRow), ObservationsOfRows(ObservationRows()), progress));
}

// What a result list's rows are explained from, read when its check ran.
class Conditions {
  public:
    // An empty optional is kept as it is: a check without conditions gives the script an object
    // whose valid() is false, not null.
    explicit Conditions(std::optional<CheckConditions> c) : c_(std::move(c)) {}

    bool valid() const { return c_.has_value(); }
    // 0 only means that there are no conditions; valid() is the test for that.
    int level() const { return c_ ? c_->level : 0; }

    // Like copyText, gives an empty text without conditions, so the page may ask for either
    // without calling valid() first.
    std::string toolTip(int word) const {
        return c_ ? ResultRowToolTip(static_cast<KotaiWord>(word), *c_) : std::string();
    }
    std::string copyText(const val& words) const {
        return c_ ? ResultRowsCopyText(WordsOf(words), *c_) : std::string();
    }

    // For CandidatesView, which takes a copy of the optional; this one is not bound for the
    // script.
    const std::optional<CheckConditions>& conditions() const { return c_; }

  private:
    std::optional<CheckConditions> c_;
};

struct LevelRowView {
    int level = 0;
    val cells = val::undefined();
    std::string key;
};

struct CandidatesTexts {
    std::string source, count, caution;
    bool hasCandidates = false;
    std::string causes;
    val remaining = val::undefined(), wordsPerValue = val::undefined(), splits = val::undefined();
    std::string assumption;
    bool showsPlan = false;
    std::string planText, everyLevelText, defeatsNote;
    int firstReadingLevel = 0;
    val levels = val::undefined();
};

struct ReadingsAtView {
    std::string heading;
    val rows = val::undefined();
    std::string meaning;
};

// 候補の内訳 for the page: the core's candidates page with its texts as
// JavaScript values.
class CandidatesView {
  public:
    // Null or undefined conditions become an empty optional; anything else has to be a bound
    // Conditions object, which as<>() unwraps. The defeat list is read here and not again, so
    // after a change to it the script has to make a new view.
    CandidatesView(const std::string& checkName, const val& conditions, const val& words, bool countDefeats)
        : page_(checkName,
                conditions.isNull() || conditions.isUndefined()
                    ? std::optional<CheckConditions>()
                    : conditions.as<const Conditions&>().conditions(),
                WordsOf(words), DefeatsOfList(DefeatRows(), State().table()), countDefeats) {}

    CandidatesTexts texts() const {
        const auto array = [](const std::array<std::string, 5>& a) {
            return StringArray(std::vector<std::string>(a.begin(), a.end()));
        };
        std::vector<LevelRowView> levels;
        for (const LevelRow& r : page_.levelRows())
            levels.push_back(
                {r.level, StringArray(std::vector<std::string>(r.cells.begin(), r.cells.end())), r.key});
        return {page_.source(),
                page_.count(),
                page_.caution(),
                page_.hasCandidates(),
                page_.causes(),
                array(page_.remaining()),
                array(page_.wordsPerValue()),
                array(page_.splits()),
                page_.assumption(),
                page_.showsPlan(),
                page_.planText(),
                page_.everyLevelText(),
                page_.defeatsNote(),
                page_.firstReadingLevel(),
                val::array(levels)};
    }

    ReadingsAtView readingsAt(int level) const {
        CheckIndex(level, 101);
        const ReadingsView view = page_.readingsAt(static_cast<std::uint16_t>(level));
        val rows = val::array();
        for (const auto& row : view.rows)
            rows.call<void>("push", StringArray(std::vector<std::string>(row.begin(), row.end())));
        return {view.heading, rows, view.meaning};
    }

  private:
    CandidatesPage page_;
};

std::string DefeatsText() {
    return DefeatsBeforeLookText(DefeatsOfList(DefeatRows(), State().table()));
}

// To be called as the check starts, with the level text the check gets: the species is whichever
// is selected now, and after another selection the rows would be explained by the wrong one.
Conditions ParameterConditions(const std::string& levelText) {
    return Conditions(ParameterCheckConditions(State().selectedSpecies(), levelText));
}

// Goes by the same parsed observations as RunProgramCheck, so its text concerns the rows that the
// check would use.
std::string GainedSlip() {
    return GainedKisoSlipText(ObservationsOfRows(ObservationRows()));
}

// Reads the open creature's rows itself instead of getting those the check saw. It therefore
// belongs next to the RunProgramCheck call, with the same `speciesRow` and before the list
// changes.
Conditions ProgramConditions(int speciesRow) {
    return Conditions(ProgramCheckConditions(&SpeciesAt(speciesRow), ObservationsOfRows(ObservationRows())));
}

std::string WordText(int word) {
    return FormatKotaiWord(static_cast<KotaiWord>(word));
}

// An empty array when no species is selected. val(row) relies on the DefeatCountRow binding below:
// without that registration the conversion would compile but fail at run time.
val DefeatCounts() {
    val out = val::array();
    if (const SpeciesRecord* species = State().selectedSpecies())
        for (const DefeatCountRow& row : DefeatCountRows(*species))
            out.call<void>("push", val(row));
    return out;
}

// The totals as the labels show them, and the message when rows of species
// the table lacks were left out.
struct TotalsView {
    val totals = val::undefined();
    std::string message;
};

TotalsView DefeatTotals() {
    const DefeatListTotals t = SumDefeatList(DefeatRows(), State().table());
    return {StringArray(std::vector<std::string>(t.totals.begin(), t.totals.end())), t.message};
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_pages) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    function("fieldWarning", &FieldWarning);
    function("fieldRecalculates", &FieldRecalculates);
    function("fieldNumber", &FieldNumber);

    value_object<CalcOutputTexts>("CalcOutputTexts")
        .field("hpKotai", &CalcOutputTexts::hpKotai)
        .field("hpKisoLevel", &CalcOutputTexts::hpKisoLevel)
        .field("atKisoLevel", &CalcOutputTexts::atKisoLevel)
        .field("dfKisoLevel", &CalcOutputTexts::dfKisoLevel)
        .field("spKisoLevel", &CalcOutputTexts::spKisoLevel)
        .field("agKisoLevel", &CalcOutputTexts::agKisoLevel)
        .field("hpParameter", &CalcOutputTexts::hpParameter)
        .field("atParameter", &CalcOutputTexts::atParameter)
        .field("dfParameter", &CalcOutputTexts::dfParameter)
        .field("saParameter", &CalcOutputTexts::saParameter)
        .field("sdParameter", &CalcOutputTexts::sdParameter)
        .field("agParameter", &CalcOutputTexts::agParameter);
    value_object<ShownTextView>("ShownText")
        .field("label", &ShownTextView::label)
        .field("text", &ShownTextView::text);
    value_object<ExportView>("StatTableExport")
        .field("bytes", &ExportView::bytes)
        .field("shown", &ExportView::shown);
    class_<CalcPage>("CalcPage")
        .constructor<>()
        .function("setText", optional_override([](CalcPage& p, int field, const std::string& text) {
                      p.setText(CalcFieldAt(field), text);
                  }))
        .function("text",
                  optional_override([](const CalcPage& p, int field) { return p.text(CalcFieldAt(field)); }))
        .function("results", &CalcResults)
        .function("shownResults", &CalcShownResults)
        .function("exportFile", &CalcExport)
        .function("fault", optional_override([](const CalcPage& p) { return FaultValue(p.fault()); }))
        .function("applyPreset", &ApplyPreset)
        .function("applyKotaiWord", &ApplyKotaiWord);

    value_object<CheckResultView>("ParameterCheckResult")
        .field("fault", &CheckResultView::fault)
        .field("words", &CheckResultView::words);
    value_object<RowResultView>("ObservationRowResult")
        .field("fault", &RowResultView::fault)
        .field("row", &RowResultView::row);
    value_object<FilledView>("GainedTexts")
        .field("values", &FilledView::values)
        .field("message", &FilledView::message);
    function("parameterCheck", &RunParameterCheck);
    function("observationRow", &ObservationRow);
    function("observationFields", &ObservationFields);
    function("gainedValues", &GainedValues);
    function("gainedFromDefeatList", &GainedFromDefeatList);
    function("observationWithGained", &ObservationWithGained);
    function("programCheck", &RunProgramCheck);
    function("wordText", &WordText);
    // "候補 N 個": how many rows a check left, as 候補の内訳 counts them.
    function("candidateCountText", optional_override([](int count) {
                 return CandidateCountText(static_cast<std::size_t>(std::max(count, 0)));
             }));
    class_<Conditions>("Conditions")
        .function("valid", &Conditions::valid)
        .function("level", &Conditions::level)
        .function("toolTip", &Conditions::toolTip)
        .function("copyText", &Conditions::copyText);
    function("parameterConditions", &ParameterConditions);
    value_object<LevelRowView>("LevelRow")
        .field("level", &LevelRowView::level)
        .field("cells", &LevelRowView::cells)
        .field("key", &LevelRowView::key);
    value_object<CandidatesTexts>("CandidatesTexts")
        .field("source", &CandidatesTexts::source)
        .field("count", &CandidatesTexts::count)
        .field("caution", &CandidatesTexts::caution)
        .field("hasCandidates", &CandidatesTexts::hasCandidates)
        .field("causes", &CandidatesTexts::causes)
        .field("remaining", &CandidatesTexts::remaining)
        .field("wordsPerValue", &CandidatesTexts::wordsPerValue)
        .field("splits", &CandidatesTexts::splits)
        .field("assumption", &CandidatesTexts::assumption)
        .field("showsPlan", &CandidatesTexts::showsPlan)
        .field("planText", &CandidatesTexts::planText)
        .field("everyLevelText", &CandidatesTexts::everyLevelText)
        .field("defeatsNote", &CandidatesTexts::defeatsNote)
        .field("firstReadingLevel", &CandidatesTexts::firstReadingLevel)
        .field("levels", &CandidatesTexts::levels);
    value_object<ReadingsAtView>("ReadingsAt")
        .field("heading", &ReadingsAtView::heading)
        .field("rows", &ReadingsAtView::rows)
        .field("meaning", &ReadingsAtView::meaning);
    class_<CandidatesView>("CandidatesView")
        .constructor<const std::string&, const val&, const val&, bool>()
        .function("texts", &CandidatesView::texts)
        .function("readingsAt", &CandidatesView::readingsAt);
    function("defeatsBeforeLook", &DefeatsText);
    function("programConditions", &ProgramConditions);
    function("gainedSlip", &GainedSlip);

    value_object<DefeatCountRow>("DefeatCountRow")
        .field("plain", &DefeatCountRow::plain)
        .field("doped", &DefeatCountRow::doped);
    function("defeatCounts", &DefeatCounts);
    value_object<TotalsView>("DefeatTotals")
        .field("totals", &TotalsView::totals)
        .field("message", &TotalsView::message);
    function("defeatTotals", &DefeatTotals);
}
