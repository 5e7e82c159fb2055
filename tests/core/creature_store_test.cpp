/*
 * Tests the SQLite store of creature records on real files, each test in a new folder under /tmp
 * with a fixed time for every opening. Trouble is staged with the system's own means, not with
 * mocks: damaged bytes, a file size limit for a full disk, a second connection for a lock,
 * permissions, and a killed process. Where another user or a sudden death is needed, the test
 * forks, and the child tells what it saw through a pipe. The ordinary behaviour is driven by steps
 * read from store.tsv, with records written there as id=text.
 */
#include "../cases/case_file.h"
#include "core/store/creature_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

using namespace korvale;

namespace {

// 2026-12-17 22:24:20 UTC: the name a file set aside at this moment gets.
constexpr std::int64_t Now = 1797546260000;
// Made from Now to the second, so a test knows the new name before the store picks it.
const std::string AsideSuffix = ".damaged-20261217-222420";

// A file that doesn't exist reads as an empty string, so a caller may ask for a -wal that isn't
// there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream closes on return, so the bytes are in the file before a store opens it. The
    // folder must exist already.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RawExec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone, not from the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    // Null after a success, which sqlite3_free accepts.
    sqlite3_free(message);
    // The last connection to close folds the WAL into the file, so a test may compare the file's
    // bytes after this call.
    sqlite3_close(db);
}

// The first answer of PRAGMA quick_check on the file.
std::string QuickCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read-only, so that the check writes nothing to the records it looks at.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
        const int rc = sqlite3_step(statement);
        // The first row is "ok" for a sound database and otherwise names a problem; if no row
        // comes, the text of the result code stands in. The row's bytes belong to the statement,
        // so they are copied into `result` before it is finalized.
        result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                  : sqlite3_errstr(rc);
        sqlite3_finalize(statement);
    }
    // Done after a failed open too, since SQLite may hand out a connection even then that has to
    // be released.
    sqlite3_close(db);
    return result;
}

// Makes every write past `bytes` fail while it lives, as a full disk does.
class FileSizeLimit {
  public:
    // The limit belongs to the process, so while one of these lives it holds for every file the
    // test writes, not just the store's. Keep its block small.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Past the limit the kernel sends SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error that SQLite can pass on.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Lowers the soft limit and leaves the hard one, because a process without privileges
        // could never raise the hard one again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // Put back after the limit, so that no write meets the default action of the signal while
        // the small limit still holds.
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would put the old limit back when it died, while the original still counts on the
    // small one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The cases' escapes: \t, \n and \\.
std::string Unescape(const std::string& cell) {
    std::string out;
    for (std::size_t k = 0; k < cell.size(); ++k) {
        // A NUL stands in behind the last character, so a backslash at the end of a cell is kept
        // as it is.
        const char next = k + 1 < cell.size() ? cell[k + 1] : '\0';
        // Just these three pairs are escapes; a backslash before another character stays, and so
        // does that character.
        if (cell[k] == '\\' && (next == 't' || next == 'n' || next == '\\')) {
            out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
            // Steps over the second character of the pair. Two backslashes and a t give a
            // backslash and a t; without the step the second backslash would begin a pair of its
            // own and add a tab.
            ++k;
        } else {
            out += cell[k];
        }
    }
    return out;
}

// The reverse of Unescape: a failed comparison prints text in the same form as store.tsv, each
// record on one line.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    return out;
}

// A record as the cases write it: "id=text", escaped.
std::string Shown(const StoredRecord& record) {
    return record.id + "=" + Escape(record.text);
}

StoredRecord RecordOfCell(const std::string& cell) {
    const std::size_t equals = cell.find('=');
    // Splits at the first equals sign, so the text may hold more: "a=b=c" is id "a" with text
    // "b=c". Without one the whole cell is the id and the text is empty.
    return {cell.substr(0, equals), equals == std::string::npos ? "" : Unescape(cell.substr(equals + 1))};
}

// Keeps the order in which the store returns its records, so the cases check that order too.
std::vector<std::string> ShownRecords(CreatureStore& store) {
    std::vector<std::string> shown;
    for (const StoredRecord& record : store.records())
        shown.push_back(Shown(record));
    return shown;
}

// Gives each test an empty folder of its own, removed afterwards. Stores are opened through
// open(), which passes the same fixed time each time.
class CreatureStoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // An array and not a pointer to a literal, since mkdtemp writes the chosen name over the
        // six X.
        char pattern[] = "/tmp/korvale-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Traversable by everyone, so that a test may drop its privileges in here.
        ::chmod(root_.c_str(), 0711);
        // The folder `korvale` isn't made here: a first opening has to make it, and tests that put
        // a file there beforehand create it themselves.
        path_ = root_ / "korvale" / "creatures.db";
    }
    void TearDown() override {
        std::error_code ec;
        // Gives write permission back to folders that a test locked, as their contents couldn't be
        // deleted otherwise. Errors go to `ec`, so a failed cleanup doesn't fail the test.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
            if (entry.is_directory(ec))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    std::unique_ptr<CreatureStore> open(const fs::path& path) const {
        return CreatureStore::Open(path.string(), Now);
    }
    std::unique_ptr<CreatureStore> open() const { return open(path_); }
    // A set of bare names, so that a test can compare the whole content of a folder; a -wal or
    // -shm left behind shows up as an extra name.
    static std::set<std::string> Entries(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // A store at `path` holding `count` records, closed (its WAL folded in).
    static void MakeStore(const fs::path& path, int count) {
        auto store = CreatureStore::Open(path.string(), Now);
        ASSERT_EQ(store->opening(), StoreOpening::Ready) << store->openingMessage();
        // Each text is 300 bytes, so 200 records come to 60,000 bytes, more than the 12 pages of
        // 4096 bytes (49,152) that one of the damage cases needs.
        std::vector<StoredRecord> records;
        for (int i = 0; i < count; ++i)
            records.push_back(
                {"id" + std::to_string(1000 + i), std::string(300, static_cast<char>('a' + i % 26))});
        ASSERT_TRUE(store->putAll(records)) << store->error();
    }
    // Runs `body` in a child process (as nobody when the test runs as root,
    // since root may write anywhere) and returns what it wrote: its failures.
    static std::string AsNobody(const std::function<std::string()>& body) {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return "no pipe";
        const pid_t pid = ::fork();
        if (pid < 0)
            return "no child";
        if (pid == 0) {
            ::close(pipe[0]);
            // Sent when the change of user fails, so that the test then fails instead of passing
            // with nothing checked.
            std::string report = "cannot drop privileges";
            // The group has to go first: after setuid the process is no longer root and setgid
            // would be refused.
            if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0))
                report = body();
            // The child then leaves by _exit, so it never returns into the test or runs TearDown,
            // which would delete the parent's folder.
            [[maybe_unused]] const auto written = ::write(pipe[1], report.data(), report.size());
            ::_exit(0);
        }
        ::close(pipe[1]);
        std::string report;
        char buffer[512];
        // Reads until the pipe closes and only then waits for the child; the other way round, a
        // long report could fill the pipe and leave both waiting. The parent closed its own write
        // end above, or the end would never come.
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(n));
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal gives a text that is never empty, so a crash can't pass for a
        // run without failures.
        return WIFEXITED(status) ? report : "the child died: " + report;
    }

    fs::path root_;
    fs::path path_;
};

} // namespace

TEST_F(CreatureStoreFile, BehaviourCases) {
    const std::vector<BehaviourCase> steps = ReadBehaviourCases("store.tsv");
    // A file without steps would let the loop below pass with nothing tested.
    ASSERT_FALSE(steps.empty());
    // Two stores on one file, as two open windows would have. `current` picks the one that the
    // following steps act on.
    std::unique_ptr<CreatureStore> windows[2];
    int current = 0;
    fs::path path;
    std::string name;
    for (const BehaviourCase& step : steps) {
        SCOPED_TRACE("store.tsv:" + std::to_string(step.line) + " (" + name + ")");
        const std::string& verb = step.at(0);
        if (verb == "case") {
            name = step.at(1);
            // Named after the step's line, so no case sees the records of another.
            path = root_ / ("case" + std::to_string(step.line)) / "creatures.db";
            // The second window still has the previous case's file open; closed here, it opens the
            // new one at its first use.
            windows[1].reset();
            windows[0] = open(path);
            ASSERT_EQ(windows[0]->opening(), StoreOpening::Ready) << windows[0]->openingMessage();
            current = 0;
            continue;
        }
        ASSERT_TRUE(windows[0]) << "a step before the first case";
        if (verb == "first" || verb == "second") {
            current = verb == "first" ? 0 : 1;
            // Opened at the first mention and then kept, so switching back and forth works on two
            // live stores and not on new ones.
            if (!windows[current])
                windows[current] = open(path);
            continue;
        }
        // Good until a `reopen` step destroys this store, which is why that branch goes through
        // windows[current].
        CreatureStore& store = *windows[current];
        if (verb == "put") {
            EXPECT_TRUE(store.put({step.at(1), Unescape(step.at(2))})) << store.error();
        } else if (verb == "putAll") {
            std::vector<StoredRecord> records;
            // Cell 0 is the verb, so the records start at 1. A step with the verb alone puts an
            // empty list.
            for (std::size_t i = 1; i < step.cells.size(); ++i)
                records.push_back(RecordOfCell(step.cells[i]));
            EXPECT_TRUE(store.putAll(records)) << store.error();
        } else if (verb == "remove") {
            EXPECT_TRUE(store.remove(step.at(1))) << store.error();
        } else if (verb == "open") {
            EXPECT_TRUE(store.setOpenCreature(step.at(1))) << store.error();
        } else if (verb == "reopen") {
            // Closed first: a plain assignment would open the new store while the old one was
            // still alive.
            windows[current].reset();
            windows[current] = open(path);
            EXPECT_EQ(windows[current]->opening(), StoreOpening::Ready) << windows[current]->openingMessage();
        } else if (verb == "expect") {
            std::vector<std::string> expected;
            // The expected cells go through the same reading and writing as the actual records, so
            // both sides have one spelling.
            for (std::size_t i = 1; i < step.cells.size(); ++i)
                expected.push_back(Shown(RecordOfCell(step.cells[i])));
            EXPECT_EQ(ShownRecords(store), expected);
        } else if (verb == "expectOpen") {
            EXPECT_EQ(store.openCreature(), step.at(1));
        } else if (verb == "changed") {
            // Anything but "1" in the cell means that no change is expected.
            EXPECT_EQ(store.changedElsewhere(), step.at(1) == "1");
        } else {
            // A misspelt verb fails here instead of being skipped in silence.
            ADD_FAILURE() << "unknown step " << verb;
        }
    }
}

TEST_F(CreatureStoreFile, AFirstStartMakesThePrivateFolderAndAnEmptyStore) {
    auto store = open();
    EXPECT_EQ(store->opening(), StoreOpening::Ready);
    EXPECT_EQ(store->openingMessage(), "");
    EXPECT_TRUE(store->writable());
    EXPECT_TRUE(store->records().empty());
    EXPECT_EQ(store->openCreature(), "");
    // An exact comparison with 0700, so any right for the group or for others fails it.
    EXPECT_EQ(fs::status(path_.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(path_));
}

TEST_F(CreatureStoreFile, ADamagedOrForeignFileIsSetAsideUntouchedAndANewStoreMade) {
    struct Case {
        const char* name;
        // Writes the bad file at the path it is given; the folder exists by then.
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes, with a -wal beside them",
         [](const fs::path& path) {
             // A fixed seed, so the bytes are the same in every run.
             std::mt19937 random(7);
             std::string bytes(10000, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             WriteBytes(path, bytes);
             WriteBytes(path.string() + "-wal", bytes.substr(0, 500));
         }},
        {"a store cut short",
         [](const fs::path& path) {
             MakeStore(path, 200);
             // The first half still begins with a valid SQLite header, so looking at the header
             // alone wouldn't find the damage.
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
        {"a store with a page overwritten",
         [](const fs::path& path) {
             MakeStore(path, 200);
             std::string bytes = ReadBytes(path);
             ASSERT_GT(bytes.size(), 12 * 4096u);
             // Fills the eleventh page from its ninth byte on, offsets 40,968 to 45,055. The pages
             // before and after it stay intact, so the file still looks like a database and the
             // damage shows only in that page.
             std::fill(bytes.begin() + 10 * 4096 + 8, bytes.begin() + 11 * 4096, '\x5a');
             WriteBytes(path, bytes);
         }},
        {"another program's database",
         [](const fs::path& path) {
             RawExec(path, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x');");
         }},
        {"another program's database, marked as its own",
         [](const fs::path& path) {
             // A table of the expected name isn't enough: the mark 42 says that the file belongs
             // to another program.
             RawExec(path, "PRAGMA application_id = 42; CREATE TABLE creatures (id TEXT);");
         }},
        {"our mark with other tables",
         [](const fs::path& path) {
             // Mark and version both fit here, so only a look at the tables themselves can tell
             // that this isn't a store.
             RawExec(path, "PRAGMA application_id = 1263489622; PRAGMA user_version = 1;"
                           "CREATE TABLE creatures (id TEXT PRIMARY KEY, text TEXT NOT NULL);");
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = root_ / std::to_string(++n) / "creatures.db";
        fs::create_directories(path.parent_path());
        c.make(path);
        // Taken before the store sees the file, to prove later that it was moved and not
        // rewritten.
        const std::string bytes = ReadBytes(path);
        const bool hadWal = fs::exists(path.string() + "-wal");
        const std::string walBytes = ReadBytes(path.string() + "-wal");

        const fs::path aside = path.string() + AsideSuffix;
        {
            // The block closes the store, so the later opening starts from the file alone.
            auto store = open(path);
            EXPECT_EQ(store->opening(), StoreOpening::SetAside);
            EXPECT_EQ(store->openingMessage(), StoreSetAsideMessage(path.string(), aside.string()));
            EXPECT_TRUE(store->writable());
            EXPECT_TRUE(store->records().empty());
            EXPECT_TRUE(store->put({"a", "after"})) << store->error();
        }
        EXPECT_EQ(ReadBytes(aside), bytes);
        // The WAL moves along under the new file's name plus -wal, the name by which SQLite would
        // pair the two again.
        if (hadWal) {
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), walBytes);
        }
        // Setting aside happens once: the next opening finds the new store in order and keeps what
        // was put into it.
        auto again = open(path);
        EXPECT_EQ(again->opening(), StoreOpening::Ready) << again->openingMessage();
        EXPECT_EQ(again->records(), (std::vector<StoredRecord>{{"a", "after"}}));
    }
}

TEST_F(CreatureStoreFile, ASecondDamagedFileInTheSameSecondNeverReplacesTheFirst) {
    fs::create_directories(path_.parent_path());
    WriteBytes(path_, "first damaged");
    // The returned store is a temporary and closes at once. It has moved the first file away and
    // left a new store at path_, which the next line overwrites.
    open();
    WriteBytes(path_, "second damaged");
    auto store = open();
    EXPECT_EQ(store->opening(), StoreOpening::SetAside);
    EXPECT_EQ(ReadBytes(path_.string() + AsideSuffix), "first damaged");
    // The name for this second is taken, so the next one gets a number; renaming over the first
    // would lose its bytes.
    EXPECT_EQ(ReadBytes(path_.string() + AsideSuffix + "-2"), "second damaged");
    EXPECT_NE(store->openingMessage().find(AsideSuffix + "-2"), std::string::npos);
}

TEST_F(CreatureStoreFile, AnEmptyFileIsAFreshStore) {
    fs::create_directories(path_.parent_path());
    // SQLite takes a file of no bytes as a new database, so there is nothing to rescue and nothing
    // to set aside.
    WriteBytes(path_, "");
    auto store = open();
    EXPECT_EQ(store->opening(), StoreOpening::Ready);
    EXPECT_TRUE(store->put({"a", "one"})) << store->error();
    EXPECT_EQ(Entries(path_.parent_path()).count("creatures.db" + AsideSuffix), 0u);
}

TEST_F(CreatureStoreFile, AStoreOfANewerVersionIsLeftAsItIsAndNeverWritten) {
    MakeStore(path_, 3);
    // Changes the number alone. The tables are still today's, so the store must go by the version
    // and not by whether it could read them.
    RawExec(path_, "PRAGMA user_version = 2;");
    const std::string bytes = ReadBytes(path_);

    auto store = open();
    EXPECT_EQ(store->opening(), StoreOpening::NewerVersion);
    EXPECT_EQ(store->openingMessage(), StoreNewerVersionMessage(path_.string()));
    EXPECT_FALSE(store->writable());
    EXPECT_FALSE(store->put({"a", "one"}));
    EXPECT_FALSE(store->error().empty());
    EXPECT_FALSE(store->setOpenCreature("a"));
    // Closed before the bytes are compared, since closing a database can write to it as well.
    store.reset();
    EXPECT_EQ(ReadBytes(path_), bytes);
    // Nor may the file be taken for damaged and moved away.
    for (const std::string& name : Entries(path_.parent_path()))
        EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
}

TEST_F(CreatureStoreFile, NoFolderMeansNothingIsKeptAndEveryPutFailsAtOnce) {
    // A file where the folder should be: refused whoever runs the test.
    WriteBytes(root_ / "korvale", "in the way");
    auto store = open();
    const std::string reason = "フォルダの場所にファイルがあります";
    EXPECT_EQ(store->opening(), StoreOpening::Unavailable);
    EXPECT_EQ(store->openingMessage(), StoreUnavailableMessage(path_.string(), reason));
    EXPECT_FALSE(store->writable());
    EXPECT_FALSE(store->put({"a", "one"}));
    // The put gives the reason found at the opening, so the user reads the same cause both times.
    EXPECT_EQ(store->error(), reason);
    EXPECT_TRUE(store->records().empty());
    EXPECT_EQ(ReadBytes(root_ / "korvale"), "in the way");
}

TEST_F(CreatureStoreFile, AFullDiskAtStartMeansNothingIsKeptUntilTheNextStart) {
    {
        // No file may grow at all, so the database can't be made. The limit concerns files, not
        // folders, so making the folder isn't what fails.
        const FileSizeLimit full(0);
        auto store = open();
        EXPECT_EQ(store->opening(), StoreOpening::Unavailable);
        EXPECT_EQ(store->openingMessage(), StoreUnavailableMessage(path_.string(), "ディスクがいっぱいです"));
        EXPECT_FALSE(store->put({"a", "one"}));
    }
    // Whatever the failed start left behind must not stand in the way of the next one.
    auto store = open();
    EXPECT_EQ(store->opening(), StoreOpening::Ready) << store->openingMessage();
    EXPECT_TRUE(store->put({"a", "one"})) << store->error();
}

TEST_F(CreatureStoreFile, AWriteOnAFullDiskChangesNothingAndTheStoreWritesAgainAfterwards) {
    auto store = open();
    ASSERT_TRUE(store->putAll({{"a", "one"}, {"b", "two"}}));
    ASSERT_TRUE(store->setOpenCreature("a"));
    const std::vector<StoredRecord> before = store->records();

    struct Write {
        const char* name;
        std::function<bool(CreatureStore&)> run;
    };
    // Larger than several pages of 4096 bytes, so these writes can't fit into space that is
    // already there.
    const std::string big(20000, 'x');
    const Write writes[] = {
        {"put a new one",
         [&](CreatureStore& s) {
             return s.put({"c", big});
         }},
        {"put over one",
         [&](CreatureStore& s) {
             return s.put({"a", big});
         }},
        {"put several",
         [&](CreatureStore& s) {
             return s.putAll({{"a", big}, {"d", big}});
         }},
        {"remove", [&](CreatureStore& s) { return s.remove("b"); }},
        {"open another", [&](CreatureStore& s) { return s.setOpenCreature("b"); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        {
            // Files that are larger already keep their size, but no write past the first byte
            // succeeds. That stops even `remove` and `open another`, which write very little.
            const FileSizeLimit full(1);
            EXPECT_FALSE(write.run(*store));
            EXPECT_EQ(store->error(), "ディスクがいっぱいです");
        }
        // Read from the same store after the limit is gone: the failed write must be undone as a
        // whole, in `put several` for both records.
        EXPECT_EQ(store->records(), before);
        EXPECT_EQ(store->openCreature(), "a");
    }
    EXPECT_TRUE(store->put({"c", "three"})) << store->error();
    // A success clears the error of the write before it.
    EXPECT_EQ(store->error(), "");
    store.reset();
    // The store is closed first, so the check sees what is left in the files and nothing held in
    // memory.
    EXPECT_EQ(QuickCheck(path_), "ok");
    auto again = open();
    EXPECT_EQ(again->records(), (std::vector<StoredRecord>{{"a", "one"}, {"b", "two"}, {"c", "three"}}));
    EXPECT_EQ(again->openCreature(), "a");
}

TEST_F(CreatureStoreFile, AnotherWindowHoldingTheLockMakesAPutFailAfterTheWaitNotHang) {
    auto store = open();
    ASSERT_TRUE(store->put({"a", "one"}));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without having to write anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Nothing else runs that could release the lock, so a store that waited without end would hang
    // the test here.
    EXPECT_FALSE(store->put({"b", "two"}));
    EXPECT_EQ(store->error(), "ほかのウィンドウが書きこみ中です");
    // Reading goes on while the other connection holds the write lock.
    EXPECT_EQ(store->records(), (std::vector<StoredRecord>{{"a", "one"}}));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->put({"b", "two"})) << store->error();
}

// Permissions, checked as a user they apply to: run as root, the child drops
// to nobody (uid 65534), since root writes anywhere; no mount is needed.
TEST_F(CreatureStoreFile, AReadOnlyFolderOrFileIsNeverWrittenNorLeftBroken) {
    const fs::path folder = root_ / "locked";
    fs::create_directory(folder);
    // Makes the folder belong to nobody, so that the child can create files in it and change its
    // permissions after dropping root.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    const std::string report = AsNobody([&] {
        std::string failures;
        // Failures that gtest recorded in the child would be lost with its memory, so they are
        // collected as text and returned.
        const auto check = [&](bool ok, const std::string& what) {
            if (!ok)
                failures += what + "\n";
        };
        const fs::path path = folder / "creatures.db";
        const std::string notPermitted = "書きこみが許されていません";
        {
            auto store = open(path);
            check(store->opening() == StoreOpening::Ready, "a first store: " + store->openingMessage());
            check(store->put({"a", "one"}), "a first put: " + store->error());
        }
        // The file read-only, in a folder that is still writable: not even read.
        ::chmod(path.c_str(), 0444);
        {
            auto store = open(path);
            check(store->opening() == StoreOpening::Unavailable &&
                      store->openingMessage() == StoreUnavailableMessage(path.string(), notPermitted),
                  "read-only file: " + store->openingMessage());
            // Called before the check, so that the error read there is this put's own.
            const bool put = store->put({"b", "two"});
            check(!store->writable() && !put && store->error() == notPermitted,
                  "read-only file's put: " + store->error());
        }
        // A refused opening must leave no -wal or -shm behind.
        check(Entries(folder) == std::set<std::string>{"creatures.db"},
              "files left beside the read-only file");
        ::chmod(path.c_str(), 0644);
        const fs::path damaged = folder / "damaged.db";
        // Written while the folder still allows it, for the case after the folder is locked.
        WriteBytes(damaged, "not a database");
        ::chmod(folder.c_str(), 0555);
        // The folder read-only: the store is read, never written.
        {
            auto store = open(path);
            check(store->opening() == StoreOpening::Unavailable &&
                      store->openingMessage() == StoreUnavailableMessage(path.string(), notPermitted),
                  "read-only folder: " + store->openingMessage());
            // Unavailable means here that nothing can be kept; what the file already holds is
            // still shown, unlike with the read-only file above.
            check(store->records() == std::vector<StoredRecord>{{"a", "one"}}, "read-only folder's records");
            const bool put = store->put({"b", "two"});
            check(!put && store->error() == notPermitted, "read-only folder's put: " + store->error());
        }
        // A damaged file that cannot be set aside stays as it is.
        {
            auto store = open(damaged);
            check(store->opening() == StoreOpening::Unavailable,
                  "damaged, unmovable: " + store->openingMessage());
        }
        check(ReadBytes(damaged) == "not a database", "the damaged file changed");
        // No file yet.
        {
            auto store = open(folder / "new.db");
            check(store->opening() == StoreOpening::Unavailable &&
                      store->openingMessage() ==
                          StoreUnavailableMessage((folder / "new.db").string(), notPermitted),
                  "read-only folder, no file: " + store->openingMessage());
        }
        // Two names and no more: nothing was set aside, and no new.db or journal was made.
        check(Entries(folder) == std::set<std::string>{"creatures.db", "damaged.db"},
              "files came or went in the read-only folder");
        ::chmod(folder.c_str(), 0755);
        {
            // The refusals left no lasting mark: with the rights back, the same file opens and
            // takes a put.
            auto store = open(path);
            const bool put = store->put({"b", "two"});
            check(store->opening() == StoreOpening::Ready && put,
                  "writable again: " + store->openingMessage() + store->error());
        }
        return failures;
    });
    // Empty when all the checks held; otherwise one line for each that didn't.
    EXPECT_EQ(report, "");
}

// A program killed at any moment loses nothing it was told was kept: the
// child reports each number after its put returned, and is killed at random.
TEST_F(CreatureStoreFile, AKilledWriterLosesNothingCommitted) {
    // New in each run, so that over time many moments are tried. The trace prints it with a
    // failure.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kept over all rounds, so numbers from early rounds must outlive the later kills too.
    std::set<int> committed;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            // Opened after the fork, since an SQLite connection must not be carried over into a
            // child.
            auto store = open();
            // Each round starts at its own million, so ids never meet: round 2 begins with
            // n02000000. The loop has no end but the kill or a failure.
            for (int n = round * 1000000;; ++n) {
                char id[16];
                std::snprintf(id, sizeof id, "n%08d", n);
                // The length follows from the number, 200 to 499 bytes, so the parent can work it
                // out again: 1000450 gives 200 + 250 = 450. A torn or mixed-up record would show.
                if (!store->put({id, std::string(200 + n % 300, 'r')}))
                    ::_exit(1);
                // Sent only after the put returned true, so a number in the pipe is a promise. A
                // write this small goes into a pipe whole, so a kill can't leave half a number.
                if (::write(pipe[1], &n, sizeof n) != sizeof n)
                    ::_exit(2);
            }
        }
        ::close(pipe[1]);
        // Read while it writes, so that a full pipe never holds it still.
        const auto readNumbers = [&](int waitMs) {
            // Waits at most `waitMs` for a number. A closed pipe also wakes the poll, but the read
            // then gets 0 bytes and the result is false.
            pollfd in{pipe[0], POLLIN, 0};
            if (::poll(&in, 1, waitMs) != 1)
                return false;
            int n = 0;
            if (::read(pipe[0], &n, sizeof n) != sizeof n)
                return false;
            committed.insert(n);
            return true;
        };
        // Killed at a random moment after its first commit.
        if (readNumbers(10000)) {
            // Between 0 and 199 milliseconds from now.
            const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(random() % 200);
            while (std::chrono::steady_clock::now() < killAt)
                readNumbers(5);
        } else {
            ADD_FAILURE() << "the writer committed nothing";
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A normal exit means that a put or a write to the pipe failed before the kill.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // The pipe keeps what was written before the kill, and those numbers were promised too.
        // The loop ends when the pipe is empty, its write ends all being closed.
        while (readNumbers(0)) {
        }
        ::close(pipe[0]);

        // The first opening after the kill, which has to cope with whatever the dead writer left
        // half done.
        auto store = open();
        ASSERT_EQ(store->opening(), StoreOpening::Ready) << store->openingMessage();
        std::set<int> stored;
        for (const StoredRecord& record : store->records()) {
            stored.insert(std::stoi(record.id.substr(1)));
            EXPECT_EQ(record.text.size(), 200u + std::stoi(record.id.substr(1)) % 300) << record.id;
        }
        // One direction only: the child may die between a commit and its report, so the store may
        // hold more than was reported, but never less.
        for (const int n : committed)
            ASSERT_TRUE(stored.count(n)) << "number " << n << " was reported committed but is gone";
        EXPECT_EQ(QuickCheck(path_), "ok");
    }
}
