#pragma once
// A creature as a record: the text both faces' stores keep (SQLite on the
// desktop, IndexedDB in the page) and a transfer carries, written and read
// here only. A store puts and gets these texts and knows nothing of them.
//
// A record is UTF-8, one field a line, "key<TAB>value", values escaped
// ("\\" "\t" "\n" "\r" as \\ \t \n \r: a CR too, since the readers take CR LF
// line ends and would drop one at a value's end); its first line names the
// format and its version: "KORVALE-CREATURE<TAB>1". Observation and defeat
// rows are fields of their own, one a row, in list order. A reader takes its
// own version and every older one; a newer one is refused, never guessed at.

#include "core/roster/creature.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

inline constexpr int CreatureRecordVersion = 1;

// What a record holds at most: more rows than the largest list file can
// bring (1 MiB), a name and a memo of a sensible length. The roster keeps a
// creature within them, so that every record it writes reads back.
inline constexpr std::size_t CreatureMaxObservations = 50000;
inline constexpr std::size_t CreatureMaxDefeats = 300000;
inline constexpr std::size_t CreatureNameMaxCharacters = 100;
inline constexpr std::size_t CreatureMemoMaxCharacters = 2000;
// A transfer file (or a pasted text) larger than any roster is none.
inline constexpr std::size_t TransferMaxBytes = std::size_t{64} << 20;

std::string CreatureRecordText(const Creature& creature);

struct CreatureRecordRead {
    bool ok = false;
    Creature creature;
    // UTF-8, when !ok: what is wrong, for the message that names the record.
    std::string reason;
    bool newerVersion = false; // written by a later KORVALE
};
// Strict: every field checked (rows as the list files read them, the
// species line as a display name, times, lengths); unknown keys of the
// version read are refused. Never reads outside `text`.
CreatureRecordRead ReadCreatureRecord(std::string_view text);

// Two versions of one creature (the same id): the one changed later; at the
// same time the one whose record text sorts later, so that every window and
// device settles on the same one.
const Creature& LaterOf(const Creature& a, const Creature& b);

// Every creature in one file, and back: a backup, and the way from one face
// (or device) to the other. UTF-8 with LF: a first line
// "KORVALE-CREATURES<TAB>1", then each record, records parted by an empty line.
std::string TransferFileText(const std::vector<Creature>& creatures);

struct TransferRead {
    bool ok = false;    // the file is a transfer file at all
    std::string reason; // UTF-8, when !ok
    std::vector<Creature> creatures;
    // Records that could not be read, each "<n> 件目: <reason>" (UTF-8): an
    // import names them, it never drops one silently.
    std::vector<std::string> refused;
};
TransferRead ReadTransferFile(std::string_view text);

// What an import did, creature by creature, against the roster's creatures.
struct ImportCount {
    int added = 0;   // new ids
    int updated = 0; // the file's version was the later
    int kept = 0;    // the roster's own was the later or the same
    int refused = 0; // records that could not be read
    friend bool operator==(const ImportCount&, const ImportCount&) = default;
};
// The roster after merging `incoming` into `current` by id (LaterOf), and
// the count; the order: current first, then the new ones as they came.
struct Merged {
    std::vector<Creature> creatures;
    ImportCount count;
};
Merged MergeCreatures(const std::vector<Creature>& current, const std::vector<Creature>& incoming);
// "3 匹を読みこみました（新しく 2 匹、更新 1 匹）" and the refused ones, a line each (UTF-8).
std::string ImportReportText(const ImportCount& count, const std::vector<std::string>& refused);

// One creature as a text to paste on either face: the transfer file of that
// one creature. A link in the page carries the same text, base64url-encoded
// after "#creature=".
std::string CreatureShareText(const Creature& creature);
std::string CreatureLinkFragment(const Creature& creature);
// The text a link fragment carries, or empty when it is none.
std::string ShareTextOfLinkFragment(std::string_view fragment);

} // namespace korvale
