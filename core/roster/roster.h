#pragma once
// The player's creatures and the one open in the pages: its observations are
// the program check's list, its planned defeats the planner's list. Every
// change is handed at once to the face's store (SQLite on the desktop,
// IndexedDB in the page) as whole creatures; a change the store refuses is
// taken back and the player told. Both faces drive this one object; neither
// keeps rows of its own or decides what a change does.

#include "core/catalogue/species_table.h"
#include "core/pages/list_files.h"
#include "core/pages/row_list.h"
#include "core/roster/creature.h"
#include "core/roster/creature_record.h"
#include "core/store/creature_store.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// What a change asks the store to keep.
struct RosterChange {
    std::vector<Creature> put;        // whole creatures, as they are now
    std::vector<std::string> removed; // ids no longer kept
    std::optional<std::string> open;  // the creature now open, "" for none
    bool empty() const { return put.empty() && removed.empty() && !open; }
};

// The roster as a list: a row per creature, last changed first.
inline constexpr std::array<const char*, 5> RosterHeadings = {"名前", "種類", "Lv", "候補", "次に見るレベル"};
struct RosterRow {
    std::string id;
    std::array<std::string, 5> cells; // UTF-8, under RosterHeadings
    bool open = false;
};

// The roster window's title (UTF-8), the command that opens it, and its key.
inline constexpr const char* RosterTitle = "手持ちのケルナド";
inline constexpr const char* RosterMenuText = "手持ちのケルナド…";
inline constexpr const char* RosterShortcut = "Ctrl+K";
// The roster window's commands, in the order its buttons stand: object name,
// caption, shortcut (empty for none).
struct RosterCommand {
    const char* name;
    const char* caption;
    const char* shortcut;
};
inline constexpr std::array<RosterCommand, 11> RosterCommands = {{
    {"openCreatureButton", "開く", "Return"},
    {"newCreatureButton", "新しく作る", "Ctrl+N"},
    {"renameCreatureButton", "名前の変更…", "F2"},
    {"memoCreatureButton", "メモ…", ""},
    {"duplicateCreatureButton", "複製", ""},
    {"deleteCreatureButton", "削除", "Delete"},
    {"undoDeleteButton", "元に戻す", "Ctrl+Z"},
    {"saveCreaturesButton", "すべてをファイルに保存…", "Ctrl+S"},
    {"loadCreaturesButton", "ファイルから読み込み…", "Ctrl+O"},
    {"copyCreatureButton", "テキストでコピー", "Ctrl+C"},
    {"pasteCreaturesButton", "テキストを貼りつけ", "Ctrl+V"},
}};
// The file a first save of every creature offers, and the dialogs' titles.
inline constexpr const char* RosterFileName = "KORVALE-CREATURES.TXT";
inline constexpr const char* RosterSaveTitle = "手持ちのケルナドを保存するファイル名を選択";
inline constexpr const char* RosterLoadTitle = "読みこむ手持ちのケルナドのファイルを選択";
inline constexpr const char* RosterRenameLabel = "新しい名前:";
inline constexpr const char* RosterMemoLabel = "メモ:";
// The page's own commands beside those: a link that opens the creature in
// the page anywhere (the page's address with CreatureLinkFragment after "#"),
// and the text area a pasted text goes into where the clipboard cannot be read.
inline constexpr RosterCommand RosterLinkCommand = {"copyCreatureLinkButton", "リンクをコピー", ""};
inline constexpr const char* RosterPasteLabel = "手持ちのケルナドのテキストを貼りつけてください:";
// A page opened with a creature's link that does not read as one (UTF-8).
inline constexpr const char* RosterLinkUnreadableMessage =
    "アドレスの「#creature=」のあとを手持ちのケルナドとして読めませんでした";
// A transfer file that could not be written or read (UTF-8).
std::string RosterWriteFailedMessage(const std::string& shownPath);
std::string RosterReadFailedMessage(const std::string& shownPath);

// What the window says with no creature kept yet.
inline constexpr const char* RosterEmptyText =
    "手持ちのケルナドはまだありません。プログラムチェックの観察を追加すると、そのケルナドがここに入ります。";

// Above the records a store holds that cannot be read, a line each.
inline constexpr const char* UnreadableRecordsHeading =
    "次の手持ちのケルナドは読めないため、表示していません:";

// Which species a check of the open creature's rows uses, and what the page
// says before it runs when that is not the one selected (UTF-8, or empty).
struct CheckSpecies {
    const SpeciesRecord* species = nullptr;
    std::string message;
};

// The record of the table with that display name, the first in its order; null for none.
const SpeciesRecord* SpeciesNamed(const SpeciesTable& table, std::string_view displayName);

class Roster {
  public:
    // `now`: milliseconds since 1970; `newId`: an id no creature anywhere has.
    Roster(std::function<std::int64_t()> now, std::function<std::string()> newId);

    // The store's answer to a change: empty when kept, else why not (UTF-8).
    using Keep = std::function<std::string(const RosterChange&)>;
    void setKeep(Keep keep) { keep_ = std::move(keep); }
    // Messages for the player (UTF-8): a change refused, another window's change.
    void setTell(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
    // Called after the creatures (not only the open one's rows) change.
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    // The species the outlook is worked out against, and rows shown by.
    void setSpeciesTable(const SpeciesTable* table);

    // The store's records become the roster: at start-up, and when another
    // window changed the store. Records that cannot be read are left out and
    // named (UTF-8 lines, returned); the open creature follows `openId` at
    // start-up, and stays open otherwise unless it is gone.
    std::vector<std::string> loadStored(const std::vector<StoredRecord>& records, const std::string& openId,
                                        bool fromElsewhere);

    const std::vector<Creature>& creatures() const { return creatures_; }
    const Creature* openCreature() const;
    const std::string& openId() const { return openId_; }
    std::vector<RosterRow> rows() const;

    RowList& observations() { return observations_; }
    const RowList& observations() const { return observations_; }
    RowList& defeats() { return defeats_; }
    const RowList& defeats() const { return defeats_; }

    // The lists' edits, on the open creature; with none open, a new one is
    // made first, of the species selected (its display name, Shift-JIS; empty
    // for none). A list's own selection is set on the RowList directly.
    void addObservation(std::string row, std::string_view selectedSpecies);
    void deleteSelectedObservation();
    void clearObservations();
    void setObservation(int row, std::string text);
    // A new creature made for a defeat names no species: the one selected is
    // the creature to defeat.
    void addDefeat(std::string row);
    void deleteSelectedDefeat();
    void clearDefeats();
    // A file read into a list (after the question, if one was asked).
    void loadList(ListKind kind, const ListLoadOutcome& outcome, std::string_view selectedSpecies);
    // The file of a list was written.
    void listSaved(ListKind kind);

    // The species the open creature's rows are checked under: its own once it
    // has one, else the selected one, which it then takes.
    CheckSpecies speciesForCheck(const SpeciesRecord* selected);
    // The species the open creature's rows are of, for a list file: its own,
    // else the one selected (display name, Shift-JIS; empty for none).
    std::string rowsSpecies(const SpeciesRecord* selected) const;

    // The roster window's commands.
    void open(const std::string& id);
    void newCreature(std::string_view selectedSpecies);
    // The parameter check's observation (its level and six parameters) as
    // the first row of a new creature, opened.
    void newFromObservation(std::string row, std::string_view species);
    void rename(const std::string& id, std::string name);
    void setMemo(const std::string& id, std::string memo);
    void duplicate(const std::string& id);
    void remove(const std::string& id);
    bool canUndoRemove() const { return removed_.has_value(); }
    void undoRemove();
    // Creatures from a transfer file or a pasted text, merged by id.
    ImportCount importCreatures(const std::vector<Creature>& incoming);

  private:
    Creature* find(const std::string& id);
    Creature& openOrMake(std::string_view species);
    // Edits the open creature through its lists (one made first when `make`
    // and none is open), and keeps it.
    void changeOpen(bool make, std::string_view species, bool rowsChanged,
                    const std::function<void(Creature&)>& edit);
    Creature made(std::string_view species) const;
    void updateOutlook(Creature& creature) const;
    void showOpen();
    // Hands the change to the store; on refusal puts `before` back.
    bool commit(RosterChange change, std::vector<Creature> before, std::string openBefore);
    void touched(Creature& creature, bool rowsChanged);

    std::function<std::int64_t()> now_;
    std::function<std::string()> newId_;
    Keep keep_;
    std::function<void(const std::string&)> tell_;
    std::function<void()> changed_;
    const SpeciesTable* table_ = nullptr;

    std::vector<Creature> creatures_;
    std::string openId_;
    RowList observations_;
    RowList defeats_;
    struct Removed {
        Creature creature;
        bool wasOpen = false;
    };
    std::optional<Removed> removed_;
};

} // namespace korvale
