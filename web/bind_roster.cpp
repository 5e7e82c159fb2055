// The player's creatures for the page script: the core's one roster, whose
// open creature's rows are the observation list and the defeat list, its
// window's rows, commands and texts, the transfer text and the link, and the
// store's side (the page keeps the records in IndexedDB: web/page/store.js).
// The script names rows and creatures; an index outside a list throws, an
// unknown id does nothing.

#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/planner/kiso_sum.h"
#include "core/roster/creature_record.h"
#include "core/roster/roster.h"
#include "core/search/observation_file.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdio>

namespace korvale::web {
namespace {

using emscripten::val;

std::int64_t Now() {
    return static_cast<std::int64_t>(emscripten_date_now());
}

// A random (version 4) UUID from the browser's generator: unique among every
// creature of every device, as a transfer needs.
std::string NewId() {
    val bytes = val::global("Uint8Array").new_(16);
    val::global("crypto").call<void>("getRandomValues", bytes);
    std::array<unsigned, 16> b{};
    for (unsigned i = 0; i < 16; ++i)
        b[i] = bytes[i].as<unsigned>();
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    char id[37];
    std::snprintf(id, sizeof id, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                  b[15]);
    return id;
}

// The page's functions the roster calls: the store's keep, the messages, and
// the roster and lists changed.
struct Callbacks {
    val keep = val::undefined();
    val tell = val::undefined();
    val changed = val::undefined();
    std::array<val, 2> lists{val::undefined(), val::undefined()};
};
Callbacks& Page() {
    static Callbacks callbacks;
    return callbacks;
}

std::string SelectedName() {
    const SpeciesRecord* selected = State().selectedSpecies();
    return selected ? std::string(selected->name()) : std::string();
}

RowList& ListOf(ListKind kind) {
    return kind == ListKind::Observation ? KeptRoster().observations() : KeptRoster().defeats();
}

const Creature* CreatureOf(const std::string& id) {
    for (const Creature& c : KeptRoster().creatures())
        if (c.id == id)
            return &c;
    return nullptr;
}

// A creature as the store keeps it: its id and its record's text.
struct RecordView {
    std::string id, text;
};

// A change as the store takes it: the records to put, the ids removed, and
// the creature now open ("" for none; null when that did not change).
struct ChangeView {
    val put = val::undefined();
    val removed = val::undefined();
    val open = val::undefined();
};

std::string Keep(const RosterChange& change) {
    const val& keep = Page().keep;
    if (!keep.isUndefined() && !keep.isNull()) {
        std::vector<RecordView> put;
        for (const Creature& c : change.put)
            put.push_back({c.id, CreatureRecordText(c)});
        const val answer = keep(ChangeView{val::array(put), StringArray(change.removed),
                                           change.open ? val(*change.open) : val::null()});
        // The page writes after the call returns; a write that fails later is
        // taken back by reading the store again.
        if (answer.isString())
            return answer.as<std::string>();
    }
    return {};
}

// --- the lists ---------------------------------------------------------------

struct ListState {
    int selected = -1;
    int count = 0;
    bool computeEnabled = false;
    bool changedSinceSaved = false;
};

ListState StateOfList(ListKind kind) {
    const RowList& list = ListOf(kind);
    return {list.selected(), list.count(), list.computeEnabled(), list.changedSinceSaved()};
}

// What the list box shows: the rows (UTF-8), each row's tool tip, which rows
// are marked (a defeat the species table lacks, left out of the totals), and
// an observation row's parts each under its label ({label, value}), which a
// narrow screen shows instead of the row's columns.
struct ListViewRows {
    val rows = val::undefined();
    val titles = val::undefined();
    val marked = val::undefined();
    val cells = val::undefined();
    int selected = -1;
};

val CellsOf(const std::string& row) {
    val out = val::array();
    for (const LabelledCell& c : ObservationRowCells(row)) {
        val cell = val::object();
        cell.set("label", c.label);
        cell.set("value", c.value);
        out.call<void>("push", cell);
    }
    return out;
}

ListViewRows ListView(ListKind kind) {
    const RowList& list = ListOf(kind);
    std::vector<std::string> titles;
    val marked = val::array();
    val cells = val::array();
    for (const std::string& row : list.rows()) {
        if (kind == ListKind::Observation) {
            titles.push_back(ObservationRowToolTip(row));
            marked.call<void>("push", false);
            cells.call<void>("push", CellsOf(row));
        } else {
            const bool known = KisoRowKnown(row, State().table());
            titles.push_back(known ? "" : UnknownDefeatRowHint);
            marked.call<void>("push", !known);
        }
    }
    return {RowArray(list.rows()), StringArray(titles), marked,
            kind == ListKind::Observation ? cells : val::undefined(), list.selected()};
}

// -1 selects none.
void SelectListRow(ListKind kind, int row) {
    if (row != -1)
        CheckIndex(row, ListOf(kind).count());
    ListOf(kind).select(row);
}

void DeleteSelected(ListKind kind) {
    if (kind == ListKind::Observation)
        KeptRoster().deleteSelectedObservation();
    else
        KeptRoster().deleteSelectedDefeat();
}

void ClearList(ListKind kind) {
    if (kind == ListKind::Observation)
        KeptRoster().clearObservations();
    else
        KeptRoster().clearDefeats();
}

std::string ListRow(ListKind kind, int row) {
    CheckIndex(row, ListOf(kind).count());
    return Utf8FromCp932(ListOf(kind).rows()[static_cast<std::size_t>(row)]);
}

void SetObservationRow(int row, const std::string& text) {
    CheckIndex(row, KeptRoster().observations().count());
    KeptRoster().setObservation(row, text);
}

// The species selected, as a defeat row; false with none selected.
bool AddDefeat() {
    const std::string name = SelectedName();
    if (name.empty())
        return false;
    KeptRoster().addDefeat(name);
    return true;
}

void SetListListener(ListKind kind, const val& listener) {
    Page().lists[static_cast<std::size_t>(kind)] = listener;
    ListOf(kind).setListener([kind](const RowListChange& change) {
        const val& f = Page().lists[static_cast<std::size_t>(kind)];
        // Told once the change is made: the page reads the list again.
        if (change.done && !f.isUndefined() && !f.isNull())
            f(change.kind == RowListChange::Kind::Selected ? std::string("selected") : std::string("rows"),
              change.row);
    });
}

// --- the checks and the lists' species ------------------------------------------

struct CheckSpeciesView {
    int row = -1; // the species list's row of the species to check under; -1: none
    std::string message;
};

// The species the open creature's rows are checked under, and what to say
// first; the check then runs under the row given here.
CheckSpeciesView SpeciesForCheck() {
    const CheckSpecies check = KeptRoster().speciesForCheck(State().selectedSpecies());
    return {check.species ? State().rowOfSpecies(check.species->name()) : -1, check.message};
}

std::string RowsSpecies() {
    return Utf8FromCp932(KeptRoster().rowsSpecies(State().selectedSpecies()));
}

// The species list's row of the open creature's species, to select when
// another creature opens; -1 for none.
int OpenCreatureSpeciesRow() {
    const Creature* open = KeptRoster().openCreature();
    return open && !open->species.empty() ? State().rowOfSpecies(open->species) : -1;
}

// --- the roster window ---------------------------------------------------------

struct RosterRowView {
    std::string id;
    val cells = val::undefined();
    bool open = false;
};

val RosterRows() {
    std::vector<RosterRowView> rows;
    for (const RosterRow& r : KeptRoster().rows())
        rows.push_back({r.id, StringArray(std::vector<std::string>(r.cells.begin(), r.cells.end())), r.open});
    return val::array(rows);
}

struct RosterCommandView {
    std::string name, caption, shortcut;
};

// What the window's script needs of its texts: the window's own texts,
// headings and buttons stand in the page as the build wrote them.
struct RosterTextsView {
    std::string shortcut;
    val commands = val::undefined();
    RosterCommandView link;
    std::string fileName, renameLabel, memoLabel, pasteLabel, unreadableHeading;
    double readLimit = 0;
};

RosterTextsView RosterTexts() {
    std::vector<RosterCommandView> commands;
    for (const RosterCommand& c : RosterCommands)
        commands.push_back({c.name, c.caption, c.shortcut});
    return {RosterShortcut,
            val::array(commands),
            {RosterLinkCommand.name, RosterLinkCommand.caption, RosterLinkCommand.shortcut},
            RosterFileName,
            RosterRenameLabel,
            RosterMemoLabel,
            RosterPasteLabel,
            UnreadableRecordsHeading,
            static_cast<double>(TransferMaxBytes + 1)};
}

std::string CreatureName(const std::string& id) {
    const Creature* c = CreatureOf(id);
    return c ? c->name : std::string();
}

std::string CreatureMemo(const std::string& id) {
    const Creature* c = CreatureOf(id);
    return c ? c->memo : std::string();
}

std::string ShareText(const std::string& id) {
    const Creature* c = CreatureOf(id);
    return c ? CreatureShareText(*c) : std::string();
}

std::string LinkFragment(const std::string& id) {
    const Creature* c = CreatureOf(id);
    return c ? CreatureLinkFragment(*c) : std::string();
}

struct KeptView {
    val fault = val::undefined();
};

// The parameter check's fields (level, six parameters) as a new creature's
// first row, opened; the fault is null when it was made.
KeptView KeepCheckAsCreature(const val& fields) {
    const std::vector<std::string> texts = StringsOf(fields);
    CheckTexts check;
    for (std::size_t i = 0; i < check.size() && i < texts.size(); ++i)
        check[i] = texts[i];
    const ObservationRowResult row = ObservationRowFromCheckFields(check);
    if (!row.fault)
        KeptRoster().newFromObservation(row.row, SelectedName());
    return {FaultValue(row.fault)};
}

struct ImportView {
    bool ok = false;     // a transfer text at all
    std::string message; // the report, or why nothing was read
};

ImportView ImportText(const std::string& text) {
    const TransferRead read = ReadTransferFile(text);
    if (!read.ok)
        return {false, read.reason};
    ImportCount count = KeptRoster().importCreatures(read.creatures);
    count.refused = static_cast<int>(read.refused.size());
    return {true, ImportReportText(count, read.refused)};
}

val ExportBytes() {
    return ByteArray(TransferFileText(KeptRoster().creatures()));
}

struct LinkView {
    bool link = false;   // the fragment names a creature
    std::string message; // empty when the creature was taken in and opened
};

// A page opened with "#creature=…": the creature merged in (never doubled)
// and opened.
LinkView OpenLink(const std::string& fragment) {
    const std::string text = ShareTextOfLinkFragment(fragment);
    if (text.empty()) {
        const bool named = fragment.rfind("creature=", 0) == 0 || fragment.rfind("#creature=", 0) == 0;
        return {named, named ? std::string(RosterLinkUnreadableMessage) : std::string()};
    }
    const TransferRead read = ReadTransferFile(text);
    if (!read.ok || read.creatures.empty())
        return {true, read.ok ? ImportReportText({}, read.refused) : read.reason};
    KeptRoster().importCreatures(read.creatures);
    KeptRoster().open(read.creatures.front().id);
    return {true, {}};
}

// The store's records ([{id, text}]) become the roster; the lines of the
// records that could not be read are returned.
val LoadStored(const val& records, const std::string& openId, bool fromElsewhere) {
    std::vector<StoredRecord> stored;
    const unsigned n = records["length"].as<unsigned>();
    stored.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        stored.push_back({records[i]["id"].as<std::string>(), records[i]["text"].as<std::string>()});
    return StringArray(KeptRoster().loadStored(stored, openId, fromElsewhere));
}

void SetRosterCallbacks(const val& keep, const val& tell, const val& changed) {
    Page().keep = keep;
    Page().tell = tell;
    Page().changed = changed;
}

} // namespace

Roster& KeptRoster() {
    static Roster roster(Now, NewId);
    static const bool wired = [] {
        roster.setSpeciesTable(&State().table());
        roster.setKeep(Keep);
        roster.setTell([](const std::string& message) {
            if (!Page().tell.isUndefined() && !Page().tell.isNull())
                Page().tell(message);
        });
        roster.setChanged([] {
            if (!Page().changed.isUndefined() && !Page().changed.isNull())
                Page().changed();
        });
        return true;
    }();
    (void)wired;
    return roster;
}

} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_roster) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    value_object<ListState>("ListState")
        .field("selected", &ListState::selected)
        .field("count", &ListState::count)
        .field("computeEnabled", &ListState::computeEnabled)
        .field("changedSinceSaved", &ListState::changedSinceSaved);
    value_object<ListViewRows>("ListView")
        .field("rows", &ListViewRows::rows)
        .field("titles", &ListViewRows::titles)
        .field("marked", &ListViewRows::marked)
        .field("cells", &ListViewRows::cells)
        .field("selected", &ListViewRows::selected);
    value_object<RecordView>("CreatureRecord").field("id", &RecordView::id).field("text", &RecordView::text);
    value_object<ChangeView>("RosterChange")
        .field("put", &ChangeView::put)
        .field("removed", &ChangeView::removed)
        .field("open", &ChangeView::open);
    function("listState", &StateOfList);
    function("listView", &ListView);
    function("listRow", &ListRow);
    function("selectListRow", &SelectListRow);
    function("addObservation", optional_override([](const std::string& row) {
                 KeptRoster().addObservation(row, SelectedName());
             }));
    function("setObservationRow", &SetObservationRow);
    function("addDefeat", &AddDefeat);
    function("deleteSelectedListRow", &DeleteSelected);
    function("clearList", &ClearList);
    function("setListListener", &SetListListener);

    value_object<CheckSpeciesView>("CheckSpecies")
        .field("row", &CheckSpeciesView::row)
        .field("message", &CheckSpeciesView::message);
    function("speciesForCheck", &SpeciesForCheck);
    function("rowsSpecies", &RowsSpecies);
    function("openCreatureSpeciesRow", &OpenCreatureSpeciesRow);

    value_object<RosterRowView>("RosterRow")
        .field("id", &RosterRowView::id)
        .field("cells", &RosterRowView::cells)
        .field("open", &RosterRowView::open);
    value_object<RosterCommandView>("RosterCommand")
        .field("name", &RosterCommandView::name)
        .field("caption", &RosterCommandView::caption)
        .field("shortcut", &RosterCommandView::shortcut);
    value_object<RosterTextsView>("RosterTexts")
        .field("shortcut", &RosterTextsView::shortcut)
        .field("commands", &RosterTextsView::commands)
        .field("link", &RosterTextsView::link)
        .field("fileName", &RosterTextsView::fileName)
        .field("renameLabel", &RosterTextsView::renameLabel)
        .field("memoLabel", &RosterTextsView::memoLabel)
        .field("pasteLabel", &RosterTextsView::pasteLabel)
        .field("unreadableHeading", &RosterTextsView::unreadableHeading)
        .field("readLimit", &RosterTextsView::readLimit);
    value_object<KeptView>("KeptCheck").field("fault", &KeptView::fault);
    function("rosterTexts", &RosterTexts);
    function("rosterRows", &RosterRows);
    function("openCreatureId", optional_override([] { return KeptRoster().openId(); }));
    function("openCreature", optional_override([](const std::string& id) { KeptRoster().open(id); }));
    function("newCreature", optional_override([] { KeptRoster().newCreature(SelectedName()); }));
    function("creatureName", &CreatureName);
    function("creatureMemo", &CreatureMemo);
    function("renameCreature", optional_override([](const std::string& id, const std::string& name) {
                 KeptRoster().rename(id, name);
             }));
    function("setCreatureMemo", optional_override([](const std::string& id, const std::string& memo) {
                 KeptRoster().setMemo(id, memo);
             }));
    function("duplicateCreature",
             optional_override([](const std::string& id) { KeptRoster().duplicate(id); }));
    function("removeCreature", optional_override([](const std::string& id) { KeptRoster().remove(id); }));
    function("undoRemoveCreature", optional_override([] { KeptRoster().undoRemove(); }));
    function("canUndoRemoveCreature", optional_override([] { return KeptRoster().canUndoRemove(); }));
    function("keepCheckAsCreature", &KeepCheckAsCreature);
    value_object<ImportView>("ImportView")
        .field("ok", &ImportView::ok)
        .field("message", &ImportView::message);
    function("importCreatureText", &ImportText);
    function("importCreatureBytes",
             optional_override([](const val& bytes) { return ImportText(BytesOf(bytes)); }));
    function("exportCreatures", &ExportBytes);
    function("creatureShareText", &ShareText);
    function("creatureLinkFragment", &LinkFragment);
    value_object<LinkView>("LinkView").field("link", &LinkView::link).field("message", &LinkView::message);
    function("openCreatureLink", &OpenLink);
    function("loadStoredCreatures", &LoadStored);
    function("setRosterCallbacks", &SetRosterCallbacks);
    function("storeWriteFailedMessage", &StoreWriteFailedMessage);
    function("browserStoreReason", &BrowserStoreReason);
    function("browserStoreUnavailableMessage", &BrowserStoreUnavailableMessage);
}
