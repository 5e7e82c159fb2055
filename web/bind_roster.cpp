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

// A change as the store takes it: {put: [{id, text}], removed: [id], open: id, "" or null}.
std::string Keep(const RosterChange& change) {
    const val& keep = Page().keep;
    if (!keep.isUndefined() && !keep.isNull()) {
        val put = val::array();
        for (const Creature& c : change.put) {
            val record = val::object();
            record.set("id", c.id);
            record.set("text", CreatureRecordText(c));
            put.call<void>("push", record);
        }
        val out = val::object();
        out.set("put", put);
        out.set("removed", StringArray(change.removed));
        out.set("open", change.open ? val(*change.open) : val::null());
        const val answer = keep(out);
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

// What the list box shows: the rows (UTF-8), each row's tool tip, and which
// rows are marked (a defeat the species table lacks, left out of the totals).
val ListView(ListKind kind) {
    const RowList& list = ListOf(kind);
    val titles = val::array();
    val marked = val::array();
    for (const std::string& row : list.rows()) {
        if (kind == ListKind::Observation) {
            titles.call<void>("push", ObservationRowToolTip(row));
            marked.call<void>("push", false);
        } else {
            const bool known = KisoRowKnown(row, State().table());
            titles.call<void>("push", std::string(known ? "" : UnknownDefeatRowHint));
            marked.call<void>("push", !known);
        }
    }
    val out = val::object();
    out.set("rows", RowArray(list.rows()));
    out.set("titles", titles);
    out.set("marked", marked);
    out.set("selected", list.selected());
    return out;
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

val RosterRows() {
    val out = val::array();
    for (const RosterRow& r : KeptRoster().rows()) {
        val row = val::object();
        row.set("id", r.id);
        row.set("cells", StringArray(std::vector<std::string>(r.cells.begin(), r.cells.end())));
        row.set("open", r.open);
        out.call<void>("push", row);
    }
    return out;
}

val Command(const RosterCommand& c) {
    val out = val::object();
    out.set("name", std::string(c.name));
    out.set("caption", std::string(c.caption));
    out.set("shortcut", std::string(c.shortcut));
    return out;
}

val RosterTexts() {
    val out = val::object();
    out.set("title", std::string(RosterTitle));
    out.set("menuText", std::string(RosterMenuText));
    out.set("shortcut", std::string(RosterShortcut));
    out.set("headings", StringArray(std::vector<std::string>(RosterHeadings.begin(), RosterHeadings.end())));
    val commands = val::array();
    for (const RosterCommand& c : RosterCommands)
        commands.call<void>("push", Command(c));
    out.set("commands", commands);
    out.set("link", Command(RosterLinkCommand));
    out.set("emptyText", std::string(RosterEmptyText));
    out.set("fileName", std::string(RosterFileName));
    out.set("renameLabel", std::string(RosterRenameLabel));
    out.set("memoLabel", std::string(RosterMemoLabel));
    out.set("pasteLabel", std::string(RosterPasteLabel));
    out.set("keepCheckText", std::string(KeepCheckAsCreatureText));
    out.set("unreadableHeading", std::string(UnreadableRecordsHeading));
    out.set("readLimit", static_cast<double>(TransferMaxBytes + 1));
    return out;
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

// The parameter check's fields (level, six parameters) as a new creature's
// first row, opened: {fault} (null when it was made).
val KeepCheckAsCreature(const val& fields) {
    const std::vector<std::string> texts = StringsOf(fields);
    CheckTexts check;
    for (std::size_t i = 0; i < check.size() && i < texts.size(); ++i)
        check[i] = texts[i];
    const ObservationRowResult row = ObservationRowFromCheckFields(check);
    val out = val::object();
    if (row.fault) {
        val fault = val::object();
        fault.set("field", row.fault->field);
        fault.set("message", row.fault->message);
        out.set("fault", fault);
        return out;
    }
    out.set("fault", val::null());
    KeptRoster().newFromObservation(row.row, SelectedName());
    return out;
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
