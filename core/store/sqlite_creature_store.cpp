// The desktop's creature store: one SQLite file in WAL mode, looked at
// read-only before anything is written to it, so that a file that is not
// ours (or no longer readable) is moved aside as it was, never repaired or
// overwritten.

#include "core/store/creature_store.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace korvale {
namespace {

// "KORV" in the file's header: tells our stores from other programs' databases.
constexpr std::int64_t KorvaleApplicationId = 0x4B4F5256;
constexpr std::int64_t SchemaVersion = 1;
// Long enough for another window's transaction (milliseconds) to end, short
// enough that a stuck one gives the player an answer within seconds.
constexpr int BusyTimeoutMs = 3000;

const char* const DiskFull = "ディスクがいっぱいです";
const char* const NotPermitted = "書きこみが許されていません";
const char* const Busy = "ほかのウィンドウが書きこみ中です";

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const std::string& text) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    // SQLITE_ROW, SQLITE_DONE or the error (also a failed prepare or bind).
    int step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    // Steps to the end: SQLITE_OK or the error.
    int run() {
        const int rc = step();
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }
    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The one number a pragma answers; the error code when it fails.
int QueryInteger(sqlite3* db, const char* sql, std::int64_t& value) {
    Statement statement(db, sql);
    const int rc = statement.step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    value = statement.integer(0);
    return SQLITE_OK;
}

bool IsDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}
bool IsNotPermitted(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

std::string ErrnoReason(int error) {
    if (IsDiskFull(error))
        return DiskFull;
    if (IsNotPermitted(error))
        return NotPermitted;
    if (error == ENOTDIR || error == EEXIST)
        return "フォルダの場所にファイルがあります";
    return std::strerror(error);
}

// The errno of the failure, where SQLite kept it: the connection's is often
// cleared by the rollback that follows, so also each file's own last one
// (the WAL's, where a commit writes, and the database's).
std::vector<int> SystemErrors(sqlite3* db) {
    std::vector<int> errors{sqlite3_system_errno(db)};
    sqlite3_file* wal = nullptr;
    int error = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) == SQLITE_OK && wal &&
        wal->pMethods && wal->pMethods->xFileControl(wal, SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK)
        errors.push_back(error);
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK)
        errors.push_back(error);
    return errors;
}

// Why SQLite failed, in the player's words where the cause is a common one.
std::string SqliteReason(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        return DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM)
        return NotPermitted;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Busy;
    if (db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        // A write past the file size limit or the quota fails as EFBIG or
        // EDQUOT, an I/O error to SQLite.
        for (const int error : SystemErrors(db)) {
            if (IsDiskFull(error))
                return DiskFull;
            if (IsNotPermitted(error))
                return NotPermitted;
        }
    }
    return db && sqlite3_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Makes the folder and its parents like `mkdir -p`, private to the user:
// 0 or the errno that stopped it.
int MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string partial = folder.substr(0, slash);
        struct stat status {};
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST &&
            !(::stat(partial.c_str(), &status) == 0 && S_ISDIR(status.st_mode)))
            return errno;
        if (slash == std::string::npos)
            break;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The files SQLite keeps beside a database; a damaged one's go aside with it.
constexpr const char* Companions[] = {"-wal", "-shm", "-journal"};

// "<path>.damaged-YYYYMMDD-HHMMSS" (UTC), with "-2", "-3"... when a file of
// that name is there already (two set aside in one second): never replaced.
std::string AsideName(const std::string& path, std::int64_t now) {
    const std::time_t seconds = static_cast<std::time_t>(now / 1000 - (now % 1000 < 0 ? 1 : 0));
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(name);
        for (const char* companion : Companions)
            taken = taken || Exists(name + companion);
        if (!taken)
            return name;
    }
}

// What is at the path, looked at without writing to it.
enum class Found { Fresh, Ours, Newer, NotOurs, Unreadable };
struct Probe {
    Found found = Found::Unreadable;
    std::string reason; // for Unreadable
};

// Every table's columns, "table.column " each; the error code when reading fails.
int TableColumns(sqlite3* db, std::string& columns) {
    Statement statement(
        db, "SELECT m.name || '.' || c.name FROM sqlite_schema AS m, pragma_table_info(m.name) AS c "
            "WHERE m.type = 'table' ORDER BY 1");
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW)
        columns += statement.text(0) + " ";
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Probe Classify(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    // A hot rollback journal: never one of ours (always WAL), and rolling it
    // back would change the file.
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_READONLY_ROLLBACK)
        return {Found::NotOurs, {}};
    return {Found::Unreadable, SqliteReason(db, rc)};
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A connection that only reads. In a read-only folder without a -wal, SQLite
// cannot make the -shm a WAL file's reader needs; no one can write there
// either, so the file is read as unchanging.
int OpenReadOnly(const std::string& path, Db& db) {
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY;
    if (::access(FolderOf(path).c_str(), W_OK) != 0 && !Exists(path + "-wal")) {
        static const char hex[] = "0123456789ABCDEF";
        name = "file:";
        for (const unsigned char c : path) {
            if (std::isalnum(c) || std::strchr("/-._~", c))
                name += static_cast<char>(c);
            else
                name += {'%', hex[c >> 4], hex[c & 15]};
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db.reset(raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    // A reader never folds the WAL into the file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return rc;
}

Probe ProbeFile(const std::string& path) {
    Db db;
    int rc = OpenReadOnly(path, db);
    sqlite3* raw = db.get();
    if (rc != SQLITE_OK)
        return Classify(raw, rc);

    // The first read of the header: a file that is no database fails here.
    std::int64_t applicationId = 0, userVersion = 0, objects = 0;
    if ((rc = QueryInteger(raw, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInteger(raw, "PRAGMA user_version", userVersion)) != SQLITE_OK ||
        (rc = QueryInteger(raw, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return Classify(raw, rc);
    if (applicationId == KorvaleApplicationId && userVersion > SchemaVersion)
        return {Found::Newer, {}};
    if (objects == 0)
        return {Found::Fresh, {}}; // a 0-byte file, or a database with nothing in it
    // A failed read (another window busy past the wait) is no verdict on the file.
    std::string columns;
    if ((rc = TableColumns(raw, columns)) != SQLITE_OK)
        return Classify(raw, rc);
    if (applicationId != KorvaleApplicationId || userVersion != SchemaVersion ||
        columns != "creatures.id creatures.text settings.key settings.value ")
        return {Found::NotOurs, {}};

    Statement check(raw, "PRAGMA quick_check");
    rc = check.step();
    if (rc != SQLITE_ROW)
        return Classify(raw, rc);
    return {check.text(0) == "ok" ? Found::Ours : Found::NotOurs, {}};
}

class SqliteCreatureStore final : public CreatureStore {
  public:
    explicit SqliteCreatureStore(std::string path) : path_(std::move(path)) {}

    void open(std::int64_t now);

    StoreOpening opening() const override { return opening_; }
    const std::string& openingMessage() const override { return message_; }
    bool writable() const override { return writable_; }

    std::vector<StoredRecord> records() override {
        std::vector<StoredRecord> out;
        if (!db_)
            return out;
        Statement statement(db_.get(), "SELECT id, text FROM creatures ORDER BY id");
        int rc;
        while ((rc = statement.step()) == SQLITE_ROW)
            out.push_back({statement.text(0), statement.text(1)});
        if (rc != SQLITE_DONE) {
            error_ = SqliteReason(db_.get(), rc);
            out.clear();
        }
        return out;
    }

    std::string openCreature() override {
        if (!db_)
            return {};
        Statement statement(db_.get(), "SELECT value FROM settings WHERE key = 'openCreature'");
        return statement.step() == SQLITE_ROW ? statement.text(0) : std::string();
    }

    bool put(const StoredRecord& record) override {
        return write([&] { return insert(record); });
    }

    bool putAll(const std::vector<StoredRecord>& records) override {
        return write([&] {
            for (const StoredRecord& record : records)
                if (const int rc = insert(record); rc != SQLITE_OK)
                    return rc;
            return SQLITE_OK;
        });
    }

    bool remove(const std::string& id) override {
        return write([&] {
            Statement statement(db_.get(), "DELETE FROM creatures WHERE id = ?1");
            statement.bind(1, id);
            return statement.run();
        });
    }

    bool setOpenCreature(const std::string& id) override {
        return write([&] {
            Statement statement(db_.get(),
                                "INSERT OR REPLACE INTO settings (key, value) VALUES ('openCreature', ?1)");
            statement.bind(1, id);
            return statement.run();
        });
    }

    const std::string& error() const override { return error_; }

    // data_version moves only when another connection commits, and reading it
    // touches no page: cheap to poll.
    bool changedElsewhere() override {
        std::int64_t version = 0;
        if (!db_ || QueryInteger(db_.get(), "PRAGMA data_version", version) != SQLITE_OK)
            return false;
        const bool changed = version != dataVersion_;
        dataVersion_ = version;
        return changed;
    }

  private:
    int insert(const StoredRecord& record) {
        Statement statement(db_.get(), "INSERT OR REPLACE INTO creatures (id, text) VALUES (?1, ?2)");
        statement.bind(1, record.id);
        statement.bind(2, record.text);
        return statement.run();
    }

    // One transaction around `body`; on any failure it is rolled back whole.
    template <typename Body> bool write(Body body) {
        if (!writable_) {
            error_ = unwritableReason_;
            return false;
        }
        sqlite3* db = db_.get();
        // IMMEDIATE takes the write lock first, so that waiting for another
        // window goes through the busy timeout instead of failing at COMMIT.
        int rc = Exec(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK)
            rc = body();
        if (rc == SQLITE_OK)
            rc = Exec(db, "COMMIT");
        if (rc == SQLITE_OK) {
            error_.clear();
            return true;
        }
        error_ = SqliteReason(db, rc);
        if (!sqlite3_get_autocommit(db))
            Exec(db, "ROLLBACK");
        return false;
    }

    // Nothing will be written; reads go on from what could be read, if anything.
    void unavailable(const std::string& reason, bool readable) {
        db_.reset();
        if (readable && (OpenReadOnly(path_, db_) != SQLITE_OK ||
                         QueryInteger(db_.get(), "PRAGMA data_version", dataVersion_) != SQLITE_OK))
            db_.reset();
        opening_ = StoreOpening::Unavailable;
        writable_ = false;
        unwritableReason_ = reason;
        message_ = (message_.empty() ? "" : message_ + "\n") + StoreUnavailableMessage(path_, reason);
    }

    bool setAside(std::int64_t now);
    bool makeReady(bool fresh);

    std::string path_;
    Db db_;
    StoreOpening opening_ = StoreOpening::Ready;
    std::string message_;
    bool writable_ = false;
    std::string unwritableReason_;
    std::string error_;
    std::int64_t dataVersion_ = 0;
};

// Renames the file and its companions aside untouched. The companions go
// first: a -wal left beside a new store of the old name would be read into it.
bool SqliteCreatureStore::setAside(std::int64_t now) {
    const std::string aside = AsideName(path_, now);
    std::vector<const char*> moved;
    int error = 0;
    for (const char* companion : Companions) {
        if (!Exists(path_ + companion))
            continue;
        if (::rename((path_ + companion).c_str(), (aside + companion).c_str()) != 0) {
            error = errno;
            break;
        }
        moved.push_back(companion);
    }
    if (error == 0 && ::rename(path_.c_str(), aside.c_str()) != 0)
        error = errno;
    if (error == 0) {
        opening_ = StoreOpening::SetAside;
        message_ = StoreSetAsideMessage(path_, aside);
        return true;
    }
    for (const char* companion : moved) // put back what went, so that the set stays together
        ::rename((aside + companion).c_str(), (path_ + companion).c_str());
    unavailable("読めないファイルを移せません: " + ErrnoReason(error), false);
    return false;
}

// Opens the file for writing, in WAL mode, and gives a fresh one its tables.
bool SqliteCreatureStore::makeReady(bool fresh) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        unavailable(SqliteReason(raw, rc), !fresh);
        return false;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) { // the file itself is read-only
        unavailable(NotPermitted, !fresh);
        return false;
    }
    {
        Statement wal(raw, "PRAGMA journal_mode = WAL");
        rc = wal.step();
        if (rc == SQLITE_ROW && wal.text(0) != "wal")
            rc = SQLITE_CANTOPEN;
        else if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    // NORMAL syncs the WAL at checkpoints only: every commit is in the file
    // (the OS's cache) when put returns, so a killed program loses nothing
    // committed; a power cut may lose the last commits but never corrupts.
    if (rc == SQLITE_OK)
        rc = Exec(raw, "PRAGMA synchronous = NORMAL");
    // IF NOT EXISTS: a second window starting at the same moment may have
    // made them between the look and here.
    if (rc == SQLITE_OK && fresh) {
        rc = Exec(raw, "BEGIN IMMEDIATE;"
                       "CREATE TABLE IF NOT EXISTS creatures (id TEXT PRIMARY KEY, text TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                       "PRAGMA application_id = 1263489622;" // KorvaleApplicationId
                       "PRAGMA user_version = 1;"            // SchemaVersion
                       "COMMIT;");
        static_assert(KorvaleApplicationId == 1263489622 && SchemaVersion == 1);
    }
    if (rc == SQLITE_OK)
        rc = QueryInteger(raw, "PRAGMA data_version", dataVersion_);
    if (rc != SQLITE_OK) {
        const std::string reason = SqliteReason(raw, rc);
        if (!sqlite3_get_autocommit(raw))
            Exec(raw, "ROLLBACK");
        unavailable(reason, !fresh);
        return false;
    }
    writable_ = true;
    return true;
}

void SqliteCreatureStore::open(std::int64_t now) {
    const std::size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (const int error = MakeFolders(path_.substr(0, slash)); error != 0) {
            unavailable(ErrnoReason(error), false);
            return;
        }
    }
    struct stat status {};
    if (::stat(path_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        unavailable("ファイルの場所にフォルダがあります", false);
        return;
    }
    const bool folderWritable = ::access(FolderOf(path_).c_str(), W_OK) == 0;
    Found found = Found::Fresh;
    if (Exists(path_)) {
        // Not even read: a look would leave -wal and -shm files beside it as
        // read-only as it is, and they would stop every write once the file
        // is made writable again.
        if (::access(path_.c_str(), W_OK) != 0 && IsNotPermitted(errno)) {
            unavailable(NotPermitted, false);
            return;
        }
        const Probe probe = ProbeFile(path_);
        found = probe.found;
        if (found == Found::Unreadable) {
            unavailable(probe.reason, false);
            return;
        }
        if (found == Found::Newer) {
            opening_ = StoreOpening::NewerVersion;
            message_ = StoreNewerVersionMessage(path_);
            unwritableReason_ = "新しい版の KORVALE のファイルです";
            return;
        }
        if (found == Found::NotOurs) {
            if (!setAside(now))
                return;
            found = Found::Fresh;
        }
    }
    // Nothing can be written in a read-only folder (not even a -wal), but
    // what is there can be read without leaving anything behind.
    if (!folderWritable) {
        unavailable(NotPermitted, found == Found::Ours);
        return;
    }
    makeReady(found == Found::Fresh);
}

} // namespace

std::unique_ptr<CreatureStore> CreatureStore::Open(const std::string& path, std::int64_t now) {
    auto store = std::make_unique<SqliteCreatureStore>(path);
    store->open(now);
    return store;
}

} // namespace korvale
