// The pages' models for the page script: the field rule, the calculation
// page, the two checks with what explains their rows, and the planner.

#include "core/pages/calc_page.h"
#include "core/pages/candidates_page.h"
#include "core/pages/check_conditions.h"
#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/search/candidate_rows.h"
#include "core/search/gained_kiso_path.h"
#include "core/search/individual_search.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

namespace korvale::web {
namespace {

using emscripten::val;

// Which group a field belongs to: the page names its fields by page and place.
enum class FieldKind { Calc, Check, Observation };

const FieldGroup& GroupOf(FieldKind kind, int field) {
    switch (kind) {
    case FieldKind::Calc:
        return CalcFieldGroup(static_cast<CalcField>(field));
    case FieldKind::Check:
        return CheckFieldGroup(field);
    case FieldKind::Observation:
        return ObservationFieldGroup(field);
    }
    return FieldGroups::Level;
}

// "" when the text passes, else the warning.
std::string FieldWarning(FieldKind kind, int field, const std::string& utf8) {
    const FieldGroup& group = GroupOf(kind, field);
    return FieldTextPasses(utf8, group) ? std::string() : std::string(group.message);
}

// A passed check of this field recalculates the calculation page.
bool FieldRecalculates(FieldKind kind, int field) {
    return GroupOf(kind, field).recalc;
}

// The number the text stands for, as the game arithmetic reads the field.
int FieldNumber(FieldKind kind, int field, const std::string& utf8) {
    return FieldTextNumber(utf8, GroupOf(kind, field));
}

val FaultValue(const std::optional<FieldFault>& fault) {
    if (!fault)
        return val::null();
    val out = val::object();
    out.set("field", fault->field);
    out.set("message", fault->message);
    return out;
}

CalcOutputTexts CalcResults(const CalcPage& page) {
    return page.results(State().selectedSpecies());
}

val CalcExport(const CalcPage& page) {
    const StatTableExport table = page.exportFile(State());
    val out = val::object();
    out.set("bytes", ByteArray(table.bytes));
    out.set("shown", StringArray(std::vector<std::string>(table.shown.begin(), table.shown.end())));
    return out;
}

val ValueMenu() {
    val out = val::array();
    for (const PresetCommand& c : ValueMenuCommands()) {
        val v = val::object();
        v.set("name", std::string(c.name));
        v.set("submenu", c.submenu ? std::string(c.submenu) : std::string());
        v.set("caption", std::string(c.caption));
        v.set("shortcut", std::string(c.shortcut));
        out.call<void>("push", v);
    }
    return out;
}

void ApplyPreset(CalcPage& page, int command) {
    const auto commands = ValueMenuCommands();
    if (command >= 0 && static_cast<std::size_t>(command) < commands.size())
        page.applyPreset(commands[static_cast<std::size_t>(command)].preset);
}

template <std::size_t N> std::array<std::string, N> TextsOf(const val& array) {
    const std::vector<std::string> v = StringsOf(array);
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N && i < v.size(); ++i)
        out[i] = v[i];
    return out;
}

// The parameter check for seven field texts (level, HP AT DF SA SD AG): the
// fault that stops it, or the words found.
val RunParameterCheck(const val& fields, bool shiny) {
    const CheckInput input = CheckInputFromFields(TextsOf<CheckFieldCount>(fields));
    val out = val::object();
    out.set("fault", FaultValue(input.fault));
    const SpeciesRecord* species = State().selectedSpecies();
    if (input.fault || !species)
        return out;
    NoSearchProgress progress;
    out.set("words", WordArray(ParameterCheck(*species, input.level, input.observed, shiny, progress)));
    return out;
}

val ObservationRow(const val& fields) {
    const ObservationRowResult added = ObservationRowFromFields(TextsOf<ObservationFieldCount>(fields));
    val out = val::object();
    out.set("fault", FaultValue(added.fault));
    out.set("row", added.row);
    return out;
}

// The open creature's observation rows and planned defeats (Shift-JIS).
const std::vector<std::string>& ObservationRows() {
    return KeptRoster().observations().rows();
}
const std::vector<std::string>& DefeatRows() {
    return KeptRoster().defeats().rows();
}
const std::string& ObservationAt(int row) {
    CheckIndex(row, KeptRoster().observations().count());
    return ObservationRows()[static_cast<std::size_t>(row)];
}

// The species list's row the script names, checked.
const SpeciesRecord& SpeciesAt(int row) {
    CheckIndex(row, State().table().SpeciesCount());
    return State().table().records[static_cast<std::size_t>(row)];
}

val ObservationFields(int row) {
    const ObservationTexts texts = ObservationFieldsOfRow(ObservationAt(row));
    return StringArray(std::vector<std::string>(texts.begin(), texts.end()));
}

// What the base points gained dialog shows for an observation row.
val GainedDialog(int index) {
    const std::string& row = ObservationAt(index);
    val out = val::object();
    out.set("title", std::string(ControlNamed("gainedKisoDialog").text));
    out.set("hint", std::string(ControlNamed("gainedKisoHint").text));
    out.set("fillText", std::string(ControlNamed("gainedFromDefeatListButton").text));
    std::vector<std::string> labels, names;
    for (int i = 0; i < GainedFieldCount; ++i) {
        labels.push_back(GainedFieldLabel(i));
        names.push_back(GainedFieldName(i));
    }
    out.set("labels", StringArray(labels));
    out.set("names", StringArray(names));
    const GainedTexts values = GainedTextsOfRow(row);
    out.set("values", StringArray(std::vector<std::string>(values.begin(), values.end())));
    out.set("maxLength", GainedFieldGroup().bufferSize - 1);
    return out;
}

std::string GainedMenuCommand() {
    return GainedMenuText;
}

// The defeat list's totals as the dialog's fields take them: {values, message}
// (the message when rows of species the table lacks were left out).
val GainedFromDefeatList() {
    const DefeatListSum sum = SumDefeatRows(DefeatRows(), State().table());
    const GainedTexts texts = GainedTextsOfTotals(sum.totals);
    val out = val::object();
    out.set("values", StringArray(std::vector<std::string>(texts.begin(), texts.end())));
    out.set("message", sum.message);
    return out;
}

// The row's base points from the dialog's fields, put into the open
// creature's row; {fault} (null when the row took them).
val ObservationWithGained(int index, const val& fields) {
    const ObservationRowResult changed =
        ObservationRowWithGained(ObservationAt(index), TextsOf<GainedFieldCount>(fields));
    if (!changed.fault)
        KeptRoster().setObservation(index, changed.row);
    val out = val::object();
    out.set("fault", FaultValue(changed.fault));
    return out;
}

// The open creature's rows checked under the species of that row of the
// species list (the one speciesForCheck gives).
val RunProgramCheck(int speciesRow) {
    NoSearchProgress progress;
    return WordArray(ProgramCheck(SpeciesAt(speciesRow), ObservationsOfRows(ObservationRows()), progress));
}

// What a result list's rows are explained from, read when its check ran.
class Conditions {
  public:
    explicit Conditions(std::optional<CheckConditions> c) : c_(std::move(c)) {}

    bool valid() const { return c_.has_value(); }
    int level() const { return c_ ? c_->level : 0; }

    std::string toolTip(int word) const {
        return c_ ? ResultRowToolTip(static_cast<KotaiWord>(word), *c_) : std::string();
    }
    std::string copyText(const val& words) const {
        return c_ ? ResultRowsCopyText(WordsOf(words), *c_) : std::string();
    }

    const std::optional<CheckConditions>& conditions() const { return c_; }

  private:
    std::optional<CheckConditions> c_;
};

// 候補の内訳 for the page: the core's candidates page with its texts as
// JavaScript values.
class CandidatesView {
  public:
    CandidatesView(const std::string& checkName, const val& conditions, const val& words, bool countDefeats)
        : page_(checkName,
                conditions.isNull() || conditions.isUndefined()
                    ? std::optional<CheckConditions>()
                    : conditions.as<const Conditions&>().conditions(),
                WordsOf(words), DefeatsOfList(DefeatRows(), State().table()), countDefeats) {}

    val texts() const {
        val out = val::object();
        out.set("source", page_.source());
        out.set("count", page_.count());
        out.set("caution", page_.caution());
        out.set("hasCandidates", page_.hasCandidates());
        out.set("causes", page_.causes());
        const auto array = [](const std::array<std::string, 5>& a) {
            return StringArray(std::vector<std::string>(a.begin(), a.end()));
        };
        out.set("remaining", array(page_.remaining()));
        out.set("wordsPerValue", array(page_.wordsPerValue()));
        out.set("splits", array(page_.splits()));
        out.set("assumption", page_.assumption());
        out.set("showsPlan", page_.showsPlan());
        out.set("planText", page_.planText());
        out.set("everyLevelText", page_.everyLevelText());
        out.set("defeatsNote", page_.defeatsNote());
        out.set("firstReadingLevel", page_.firstReadingLevel());
        val levels = val::array();
        for (const LevelRow& r : page_.levelRows()) {
            val row = val::object();
            row.set("level", r.level);
            row.set("cells", StringArray(std::vector<std::string>(r.cells.begin(), r.cells.end())));
            row.set("key", r.key);
            levels.call<void>("push", row);
        }
        out.set("levels", levels);
        return out;
    }

    val readingsAt(int level) const {
        const ReadingsView view = page_.readingsAt(static_cast<std::uint16_t>(level));
        val out = val::object();
        out.set("heading", view.heading);
        val rows = val::array();
        for (const auto& row : view.rows)
            rows.call<void>("push", StringArray(std::vector<std::string>(row.begin(), row.end())));
        out.set("rows", rows);
        out.set("meaning", view.meaning);
        return out;
    }

  private:
    CandidatesPage page_;
};

val DefeatsText() {
    val out = val::object();
    out.set("gain", DefeatsBeforeLookText(DefeatsOfList(DefeatRows(), State().table())));
    return out;
}

Conditions ParameterConditions(const std::string& levelText) {
    return Conditions(ParameterCheckConditions(State().selectedSpecies(), levelText));
}

std::string GainedSlip() {
    return GainedKisoSlipText(ObservationsOfRows(ObservationRows()));
}

Conditions ProgramConditions(int speciesRow) {
    return Conditions(ProgramCheckConditions(&SpeciesAt(speciesRow), ObservationsOfRows(ObservationRows())));
}

std::string WordText(int word) {
    return FormatKotaiWord(static_cast<KotaiWord>(word));
}

val DefeatCounts() {
    val out = val::array();
    if (const SpeciesRecord* species = State().selectedSpecies())
        for (const DefeatCountRow& row : DefeatCountRows(*species))
            out.call<void>("push", val(row));
    return out;
}

val DefeatTotals() {
    const DefeatListTotals t = SumDefeatList(DefeatRows(), State().table());
    val out = val::object();
    out.set("totals", StringArray(std::vector<std::string>(t.totals.begin(), t.totals.end())));
    out.set("message", t.message);
    return out;
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_pages) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    enum_<FieldKind>("FieldKind")
        .value("Calc", FieldKind::Calc)
        .value("Check", FieldKind::Check)
        .value("Observation", FieldKind::Observation);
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
    class_<CalcPage>("CalcPage")
        .constructor<>()
        .function("setText", optional_override([](CalcPage& p, int field, const std::string& text) {
                      p.setText(static_cast<CalcField>(field), text);
                  }))
        .function("text", optional_override([](const CalcPage& p, int field) {
                      return p.text(static_cast<CalcField>(field));
                  }))
        .function("results", &CalcResults)
        .function("exportFile", &CalcExport)
        .function("fault", optional_override([](const CalcPage& p) { return FaultValue(p.fault()); }))
        .function("applyPreset", &ApplyPreset)
        .function("applyKotaiWord", optional_override([](CalcPage& p, int word) {
                      p.applyKotaiWord(static_cast<KotaiWord>(word));
                  }));
    function("valueMenuCommands", &ValueMenu);

    function("parameterCheck", &RunParameterCheck);
    function("observationRow", &ObservationRow);
    function("observationFields", &ObservationFields);
    function("gainedDialog", &GainedDialog);
    function("gainedMenuText", &GainedMenuCommand);
    function("gainedFromDefeatList", &GainedFromDefeatList);
    function("observationWithGained", &ObservationWithGained);
    function("programCheck", &RunProgramCheck);
    function("wordText", &WordText);
    class_<Conditions>("Conditions")
        .function("valid", &Conditions::valid)
        .function("level", &Conditions::level)
        .function("toolTip", &Conditions::toolTip)
        .function("copyText", &Conditions::copyText);
    function("parameterConditions", &ParameterConditions);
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
    function("defeatTotals", &DefeatTotals);
}
