#include "core/roster/roster.h"

#include "core/pages/check_conditions.h"
#include "core/pages/observation_fields.h"
#include "core/search/individual_search.h"
#include "core/search/observation_plan.h"
#include "core/text/sjis_codec.h"

#include <algorithm>
#include <utility>

namespace korvale {

namespace {

// The name part of a display name ("012 データ" → "データ").
std::string_view NamePart(std::string_view displayName) {
    const std::size_t blank = displayName.find(' ');
    return blank == std::string_view::npos ? displayName : displayName.substr(blank + 1);
}

std::string ShownName(const Creature& c) {
    return "「" + c.name + "」";
}

// The first `characters` characters of a UTF-8 text.
std::string Utf8Prefix(std::string text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < characters; ++n)
        at += Utf8SequenceLength(std::string_view(text).substr(at));
    text.resize(std::min(at, text.size()));
    return text;
}

// A creature a record could not hold is not kept: its record would not read back.
std::string TooLargeToKeep(const RosterChange& change) {
    for (const Creature& c : change.put)
        if (c.observations.size() > CreatureMaxObservations || c.defeats.size() > CreatureMaxDefeats)
            return "行が多すぎます（観察は " + std::to_string(CreatureMaxObservations) +
                   " 行、倒すケルナドは " + std::to_string(CreatureMaxDefeats) + " 行まで）";
    return {};
}

} // namespace

std::string RosterWriteFailedMessage(const std::string& shownPath) {
    return "手持ちのケルナドの " + shownPath + " への書きこみに失敗しました";
}

std::string RosterReadFailedMessage(const std::string& shownPath) {
    return shownPath + " を読めません（手持ちのケルナドのファイルは 64 MB までです）";
}

// Names are compared as the raw bytes the table holds, without conversion. An empty name means no
// species and never matches, even if a record's name is blank.
const SpeciesRecord* SpeciesNamed(const SpeciesTable& table, std::string_view displayName) {
    if (displayName.empty())
        return nullptr;
    for (const SpeciesRecord& r : table.records)
        if (r.name() == displayName)
            return &r;
    return nullptr;
}

// Both functions are called without a test, so they must not be empty; the store, message and
// change callbacks may be left unset.
Roster::Roster(std::function<std::int64_t()> now, std::function<std::string()> newId)
    : now_(std::move(now)), newId_(std::move(newId)) {}

// The table is borrowed, not copied, so it must stay alive while set here. Outlooks already worked
// out are not redone; updateOutlook picks up the new table at the next change of rows.
void Roster::setSpeciesTable(const SpeciesTable* table) {
    table_ = table;
}

// The pointer goes into the vector, so adding, erasing or replacing creatures makes it invalid.
Creature* Roster::find(const std::string& id) {
    for (Creature& c : creatures_)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Creature* Roster::openCreature() const {
    for (const Creature& c : creatures_)
        if (c.id == openId_)
            return &c;
    return nullptr;
}

// Builds the creature without adding it to the roster; callers push it, open it and commit.
Creature Roster::made(std::string_view species) const {
    Creature c;
    c.id = newId_();
    c.species = std::string(species);
    c.created = c.changed = now_();
    // A name of its own, by species, that no other creature has.
    const std::string base = species.empty() ? std::string("ケルナド") : Utf8FromCp932(NamePart(species));
    // Takes the lowest free number: with "データ 1" and "データ 3" present the new one becomes "データ 2".
    // The loop ends because the roster is finite.
    for (int n = 1;; ++n) {
        const std::string name = base + " " + std::to_string(n);
        if (std::none_of(creatures_.begin(), creatures_.end(),
                         [&](const Creature& other) { return other.name == name; })) {
            c.name = name;
            break;
        }
    }
    return c;
}

void Roster::updateOutlook(Creature& creature) const {
    creature.outlook = {};
    if (!table_ || creature.species.empty() || creature.observations.empty())
        return;
    const SpeciesRecord* species = SpeciesNamed(*table_, creature.species);
    if (!species)
        return;
    const std::vector<Observation> entries = ObservationsOfRows(creature.observations);
    NoSearchProgress quiet;
    const std::vector<KotaiWord> words = ProgramCheck(*species, entries, quiet);
    creature.outlook.checked = true;
    creature.outlook.candidates = static_cast<std::uint32_t>(words.size());
    if (words.size() == 1)
        creature.outlook.word = words.front();
    if (words.size() > 1)
        if (const std::optional<CheckConditions> c = ProgramCheckConditions(species, entries))
            creature.outlook.nextLevel =
                PlanNextObservation(*species, words, c->level, c->kiso()).firstNarrowing;
}

// The later of the two times is taken so that a clock set back cannot date a change before the
// creature's creation. Defeats, names and memos do not enter the outlook, so their callers pass
// false and skip the program check.
void Roster::touched(Creature& creature, bool rowsChanged) {
    creature.changed = std::max(now_(), creature.created);
    if (rowsChanged)
        updateOutlook(creature);
}

// Must follow any change of openId_ or of the open creature's stored rows; otherwise the next
// changeOpen would copy stale list rows into the creature.
void Roster::showOpen() {
    const Creature* c = openCreature();
    observations_.replace(c ? c->observations : std::vector<std::string>{}, false);
    defeats_.replace(c ? c->defeats : std::vector<std::string>{}, false);
}

// `before` holds the former state of creatures that were changed or removed, and leaves out new
// ones. On refusal everything in `put` is erased by id and `before` is added back: if A was
// changed and B is new, both go and only the old A returns. Restored creatures land at the end of
// the vector, so pointers and references taken before the call must not be used after a refusal.
bool Roster::commit(RosterChange change, std::vector<Creature> before, std::string openBefore) {
    std::string refused = TooLargeToKeep(change);
    if (refused.empty() && keep_)
        refused = keep_(change);
    // With no store set, a change within the size limits counts as kept.
    if (refused.empty()) {
        if (changed_)
            changed_();
        return true;
    }
    // The store kept nothing: the roster goes back to what it keeps.
    for (const Creature& put : change.put)
        creatures_.erase(std::remove_if(creatures_.begin(), creatures_.end(),
                                        [&](const Creature& c) { return c.id == put.id; }),
                         creatures_.end());
    for (Creature& c : before)
        if (!find(c.id))
            creatures_.push_back(std::move(c));
    openId_ = std::move(openBefore);
    // The lists already hold the refused edit, so they are filled again from the restored
    // creature.
    showOpen();
    if (tell_)
        tell_(StoreWriteFailedMessage(refused));
    if (changed_)
        changed_();
    return false;
}

// A newly made creature empties both lists through showOpen, so the edit that follows starts
// without rows. The reference lasts only until the vector next changes.
Creature& Roster::openOrMake(std::string_view species) {
    if (Creature* c = find(openId_))
        return *c;
    creatures_.push_back(made(species));
    openId_ = creatures_.back().id;
    showOpen();
    return creatures_.back();
}

// The order matters: the old creature is copied first for a possible undo, then the edit works on
// the lists, the lists are copied back, and only then is the outlook worked out from the new rows.
// The edit may also set the species, which the outlook then uses.
void Roster::changeOpen(bool make, std::string_view species, bool rowsChanged,
                        const std::function<void(Creature&)>& edit) {
    const std::string openBefore = openId_;
    std::vector<Creature> before;
    if (const Creature* c = find(openId_))
        before.push_back(*c);
    else if (!make)
        return;
    Creature& c = openOrMake(species);
    edit(c);
    c.observations = observations_.rows();
    c.defeats = defeats_.rows();
    touched(c, rowsChanged);
    RosterChange change{{c}, {}, {}};
    // The open id is sent only when a creature was made here; otherwise the store's open creature
    // is left as it is.
    if (openBefore != openId_)
        change.open = openId_;
    commit(std::move(change), std::move(before), openBefore);
}

// --- the lists ---------------------------------------------------------------

void Roster::addObservation(std::string row, std::string_view selectedSpecies) {
    changeOpen(true, selectedSpecies, true, [&](Creature& c) {
        observations_.add(std::move(row));
        // The first row names the species its creature's rows are of.
        if (c.species.empty())
            c.species = std::string(selectedSpecies);
    });
}

void Roster::deleteSelectedObservation() {
    // Without a selection nothing is committed, so the creature keeps its change time and its
    // place in the list.
    if (observations_.selected() >= 0)
        changeOpen(false, {}, true, [&](Creature&) { observations_.deleteSelected(); });
}

void Roster::clearObservations() {
    changeOpen(false, {}, true, [&](Creature&) { observations_.clear(); });
}

void Roster::setObservation(int row, std::string text) {
    if (row >= 0 && row < observations_.count())
        changeOpen(false, {}, true, [&](Creature&) { observations_.setRow(row, std::move(text)); });
}

void Roster::addDefeat(std::string row) {
    changeOpen(true, {}, false, [&](Creature&) { defeats_.add(std::move(row)); });
}

void Roster::deleteSelectedDefeat() {
    if (defeats_.selected() >= 0)
        changeOpen(false, {}, false, [&](Creature&) { defeats_.deleteSelected(); });
}

void Roster::clearDefeats() {
    changeOpen(false, {}, false, [&](Creature&) { defeats_.clear(); });
}

// A species named by an observation file replaces the creature's own; the selected species only
// fills an empty one. Defeat files pass no species, so a creature made for them stays without one.
void Roster::loadList(ListKind kind, const ListLoadOutcome& outcome, std::string_view selectedSpecies) {
    if (!outcome.changed)
        return;
    const bool observations = kind == ListKind::Observation;
    // An observation file names its species: the creature's rows are of it now.
    const std::string_view species = observations && !outcome.selectSpecies.empty()
                                         ? std::string_view(outcome.selectSpecies)
                                         : selectedSpecies;
    changeOpen(true, observations ? species : std::string_view(), observations, [&](Creature& c) {
        (observations ? observations_ : defeats_).replace(outcome.rows, !outcome.sameAsFile);
        if (observations && (!outcome.selectSpecies.empty() || c.species.empty()))
            c.species = std::string(species);
    });
}

void Roster::listSaved(ListKind kind) {
    (kind == ListKind::Observation ? observations_ : defeats_).markSaved();
}

// Has a side effect: a creature without a species takes the selected one and is committed. With
// nothing open the selection is used as it is, and with neither a species nor a selection the
// result is null without a message.
CheckSpecies Roster::speciesForCheck(const SpeciesRecord* selected) {
    Creature* c = find(openId_);
    if (!c)
        return {selected, {}};
    if (c->species.empty()) {
        if (!selected)
            return {};
        // The first check names the species the rows were made of.
        std::vector<Creature> before{*c};
        c->species = std::string(selected->name());
        touched(*c, true);
        commit({{*c}, {}, {}}, std::move(before), openId_);
        // Only `selected` is used here, since a refused commit erases and re-adds the creature and
        // leaves `c` invalid. The check goes ahead under the selected species either way.
        return {selected, {}};
    }
    const SpeciesRecord* own = table_ ? SpeciesNamed(*table_, c->species) : nullptr;
    const std::string species = Utf8FromCp932(c->species);
    if (!own)
        return {nullptr,
                ShownName(*c) + "の種類 " + species + " は、読みこんでいるケルナドデータにありません"};
    // Compared by name, not by address: SpeciesNamed returns the first record of that name, which
    // need not be the selected one if names repeat.
    if (selected && selected->name() == own->name())
        return {own, {}};
    return {own,
            "プログラム一覧は" + ShownName(*c) + "（" + species + "）の観察です。" +
                (selected ? "選んでいる " + Utf8FromCp932(selected->name()) + " ではなく、" : std::string()) +
                species + " としてチェックします"};
}

// Unlike speciesForCheck, this leaves a creature without a species unchanged.
std::string Roster::rowsSpecies(const SpeciesRecord* selected) const {
    const Creature* c = openCreature();
    if (c && !c->species.empty())
        return c->species;
    return selected ? std::string(selected->name()) : std::string();
}

// --- the roster window -------------------------------------------------------

void Roster::open(const std::string& id) {
    if (id == openId_ || (!id.empty() && !find(id)))
        return;
    const std::string openBefore = openId_;
    openId_ = id;
    showOpen();
    commit({{}, {}, id}, {}, openBefore);
}

void Roster::newCreature(std::string_view selectedSpecies) {
    const std::string openBefore = openId_;
    creatures_.push_back(made(selectedSpecies));
    openId_ = creatures_.back().id;
    showOpen();
    commit({{creatures_.back()}, {}, openId_}, {}, openBefore);
}

// The row goes straight into the creature, and showOpen then carries it to the list. updateOutlook
// is called directly because made has already set the times.
void Roster::newFromObservation(std::string row, std::string_view species) {
    const std::string openBefore = openId_;
    creatures_.push_back(made(species));
    Creature& c = creatures_.back();
    c.observations.push_back(std::move(row));
    updateOutlook(c);
    openId_ = c.id;
    showOpen();
    commit({{c}, {}, openId_}, {}, openBefore);
}

// The name is cut before it is compared, so a text that differs only beyond the limit writes
// nothing. An empty name is refused, whereas setMemo accepts an empty memo to clear it.
void Roster::rename(const std::string& id, std::string name) {
    Creature* c = find(id);
    name = Utf8Prefix(std::move(name), CreatureNameMaxCharacters);
    if (!c || name.empty() || c->name == name)
        return;
    std::vector<Creature> before{*c};
    c->name = std::move(name);
    touched(*c, false);
    commit({{*c}, {}, {}}, std::move(before), openId_);
}

void Roster::setMemo(const std::string& id, std::string memo) {
    Creature* c = find(id);
    memo = Utf8Prefix(std::move(memo), CreatureMemoMaxCharacters);
    if (!c || c->memo == memo)
        return;
    std::vector<Creature> before{*c};
    c->memo = std::move(memo);
    touched(*c, false);
    commit({{*c}, {}, {}}, std::move(before), openId_);
}

// The copy takes over rows and outlook but is not opened. It is finished before the push, which
// may move the vector's storage and invalidate `c`.
void Roster::duplicate(const std::string& id) {
    const Creature* c = find(id);
    if (!c)
        return;
    Creature copy = *c;
    copy.id = newId_();
    copy.name = Utf8Prefix(c->name + "（コピー）", CreatureNameMaxCharacters);
    copy.created = copy.changed = now_();
    creatures_.push_back(copy);
    commit({{copy}, {}, {}}, {}, openId_);
}

void Roster::remove(const std::string& id) {
    Creature* c = find(id);
    if (!c)
        return;
    const std::string openBefore = openId_;
    Removed removed{*c, id == openId_};
    creatures_.erase(creatures_.begin() + (c - creatures_.data()));
    RosterChange change{{}, {id}, {}};
    if (removed.wasOpen) {
        openId_.clear();
        showOpen();
        change.open = std::string();
    }
    const Creature gone = removed.creature;
    // Set before the commit because changed_ runs inside it and may ask canUndoRemove. Only the
    // latest removal is held. If the store refuses, commit has put the creature back and there is
    // nothing to undo.
    removed_ = std::move(removed);
    if (!commit(std::move(change), {gone}, openBefore))
        removed_.reset();
}

// Does nothing if a creature with that id is back already, for example through an import. The old
// change time is kept, so it returns to its former place in the list, and it is reopened if it was
// open when removed.
void Roster::undoRemove() {
    if (!removed_ || find(removed_->creature.id))
        return;
    const std::string openBefore = openId_;
    const Removed back = *removed_;
    removed_.reset();
    creatures_.push_back(back.creature);
    RosterChange change{{back.creature}, {}, {}};
    if (back.wasOpen) {
        openId_ = back.creature.id;
        showOpen();
        change.open = openId_;
    }
    commit(std::move(change), {}, openBefore);
}

// Only creatures that are new or differ after merging go to the store; the old version of each
// differing one is saved for undoing. These comparisons must finish before creatures_ is replaced,
// as `old` points into it. A refusal reports zero counts.
ImportCount Roster::importCreatures(const std::vector<Creature>& incoming) {
    Merged merged = MergeCreatures(creatures_, incoming);
    RosterChange change;
    std::vector<Creature> before;
    for (const Creature& c : merged.creatures) {
        const Creature* old = find(c.id);
        if (old && *old == c)
            continue;
        if (old)
            before.push_back(*old);
        change.put.push_back(c);
    }
    if (change.put.empty())
        return merged.count;
    const std::string openBefore = openId_;
    const bool openChanged =
        std::any_of(change.put.begin(), change.put.end(), [&](const Creature& c) { return c.id == openId_; });
    creatures_ = std::move(merged.creatures);
    if (openChanged)
        showOpen();
    if (!commit(std::move(change), std::move(before), openBefore))
        return {};
    return merged.count;
}

// --- the store's side ---------------------------------------------------------

std::vector<std::string> Roster::loadStored(const std::vector<StoredRecord>& records,
                                            const std::string& openId, bool fromElsewhere) {
    std::vector<std::string> unreadable;
    std::vector<Creature> read;
    read.reserve(records.size());
    for (const StoredRecord& r : records) {
        CreatureRecordRead c = ReadCreatureRecord(r.text);
        if (c.ok && c.creature.id == r.id)
            read.push_back(std::move(c.creature));
        else
            unreadable.push_back("記録 " + r.id + ": " + (c.ok ? std::string("名前が合いません") : c.reason));
    }
    const Creature* open = openCreature();
    // A copy, not the pointer, because replacing creatures_ destroys the creature it points to. It
    // is later compared with the new version, and if both are equal the lists are left alone.
    const std::optional<Creature> openBefore = open ? std::optional<Creature>(*open) : std::nullopt;
    creatures_ = std::move(read);
    if (!fromElsewhere) {
        openId_ = find(openId) ? openId : std::string();
        showOpen();
    } else if (openBefore) {
        const Creature* now = openCreature();
        if (!now) {
            openId_.clear();
            showOpen();
            if (tell_)
                tell_(ShownName(*openBefore) + "は、ほかのウィンドウで消されました");
        } else if (!(*now == *openBefore)) {
            showOpen();
            if (tell_)
                tell_(ShownName(*now) +
                      "は、ほかのウィンドウで変更されました。変更されたあとの内容を表示しています");
        }
    }
    if (changed_)
        changed_();
    return unreadable;
}

// Sorts pointers, so creatures_ keeps its own order; equal change times keep that order too. The
// candidate cell stays empty for an unchecked creature, while a check without matches shows "0 個".
std::vector<RosterRow> Roster::rows() const {
    std::vector<const Creature*> order;
    order.reserve(creatures_.size());
    for (const Creature& c : creatures_)
        order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [](const Creature* a, const Creature* b) { return a->changed > b->changed; });
    std::vector<RosterRow> rows;
    rows.reserve(order.size());
    for (const Creature* c : order) {
        RosterRow row;
        row.id = c->id;
        row.open = c->id == openId_;
        row.cells[0] = c->name;
        row.cells[1] = Utf8FromCp932(c->species);
        if (const std::optional<std::uint16_t> level = LatestLevel(*c))
            row.cells[2] = "Lv " + std::to_string(*level);
        const CreatureOutlook& o = c->outlook;
        if (o.checked)
            row.cells[3] =
                o.word ? "1 個（" + FormatKotaiWord(*o.word) + "）" : std::to_string(o.candidates) + " 個";
        if (o.nextLevel)
            row.cells[4] = "Lv " + std::to_string(*o.nextLevel);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace korvale
