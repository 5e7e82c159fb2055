#pragma once
// Where the player's creatures are kept on the desktop: one SQLite file
// (under $XDG_DATA_HOME/korvale/), each change one transaction in WAL mode,
// so that a killed program loses at most the change in flight and a second
// window sees the first one's changes. The store puts and gets record texts
// (core/roster/creature_record.h) by id and knows nothing of them. The page
// keeps the same records in IndexedDB (web/page/store.js); the cases in
// tests/cases/store.tsv hold both to one behaviour.
//
// The class's SQLite side (sqlite_creature_store.cpp) is the desktop's: the
// browser build leaves it out, as it leaves out the desktop's code page
// converter. The messages (store_messages.cpp) are both faces'.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

struct StoredRecord {
    std::string id;
    std::string text;
    friend bool operator==(const StoredRecord&, const StoredRecord&) = default;
};

// How opening went, for the message the window shows once (UTF-8, empty when
// all is well).
enum class StoreOpening {
    Ready,        // an existing store, or a new one for a first start
    SetAside,     // a damaged or foreign file was renamed aside untouched; a new store was made
    NewerVersion, // written by a later KORVALE: left as it is; nothing is kept this time
    Unavailable,  // no store could be made (a folder not writable, a full disk): nothing is kept
};

class CreatureStore {
  public:
    virtual ~CreatureStore() = default;

    // Opens the store at `path`, making it and its folder when missing.
    // `now` (milliseconds since 1970) names a file set aside:
    // "<path>.damaged-YYYYMMDD-HHMMSS".
    static std::unique_ptr<CreatureStore> Open(const std::string& path, std::int64_t now);

    virtual StoreOpening opening() const = 0;
    // UTF-8: what opening did, naming the files (the damaged one's new name).
    virtual const std::string& openingMessage() const = 0;
    // False for NewerVersion and Unavailable: every put then fails at once.
    virtual bool writable() const = 0;

    // Every record, in id order.
    virtual std::vector<StoredRecord> records() = 0;
    // The creature open when the store was last used, or empty.
    virtual std::string openCreature() = 0;

    // Each is one transaction: on failure (a full disk, a folder made
    // read-only, another process holding the lock past a few seconds)
    // nothing is changed, false is returned and error() says why.
    virtual bool put(const StoredRecord& record) = 0;
    // Several records at once (an import): all or none.
    virtual bool putAll(const std::vector<StoredRecord>& records) = 0;
    virtual bool remove(const std::string& id) = 0;
    virtual bool setOpenCreature(const std::string& id) = 0;
    virtual const std::string& error() const = 0; // UTF-8

    // True when another connection (another window) committed a change since
    // the last call: cheap enough to ask twice a second.
    virtual bool changedElsewhere() = 0;
};

// The messages about the store (UTF-8), the same on both faces.
std::string StoreSetAsideMessage(const std::string& path, const std::string& asidePath);
std::string StoreNewerVersionMessage(const std::string& path);
std::string StoreUnavailableMessage(const std::string& path, const std::string& reason);
std::string StoreWriteFailedMessage(const std::string& reason);
// The page's store (IndexedDB): why a write failed, in the player's words,
// from the browser's error name ("QuotaExceededError"); and what the page
// says once when the browser keeps nothing (no IndexedDB, as in some private
// windows): the lists then live as long as the page.
std::string BrowserStoreReason(const std::string& errorName);
std::string BrowserStoreUnavailableMessage(const std::string& reason);

} // namespace korvale
