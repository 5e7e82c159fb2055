#include "core/files/safe_replace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

using namespace korvale;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

namespace {

class ExportFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvale-export-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Traversable by everyone, so that a test may drop its privileges in here.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
            if (entry.is_directory(ec))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    // Names of the entries in a folder.
    static std::set<std::string> Entries(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Runs `body` in a child process and returns its exit code.
    template <typename Body> static int InChild(Body body) {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    // A character device node in the test folder, or `fallback` where nodes cannot be made.
    fs::path DeviceNode(const char* name, unsigned major, unsigned minor, const char* fallback) const {
        const fs::path node = root_ / name;
        return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0 ? node : fs::path(fallback);
    }
    fs::path root_;
};

} // namespace

TEST_F(ExportFolder, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    const fs::path target = root_ / "KORVOUT.TXT";
    ASSERT_TRUE(WriteFileReplacing(target.string(), "first\r\n"));
    EXPECT_EQ(ReadBytes(target), "first\r\n");

    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileReplacing(target.string(), "second\r\n"));
    EXPECT_EQ(ReadBytes(target), "second\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(root_), std::set<std::string>{"KORVOUT.TXT"});
}

TEST_F(ExportFolder, JapaneseNamesWithBlanksWork) {
    const fs::path folder = root_ / "出力 フォルダ";
    fs::create_directory(folder);
    const fs::path target = folder / "一覧 テスト.TXT";
    ASSERT_TRUE(WriteFileReplacing(target.string(), "abc"));
    EXPECT_EQ(ReadBytes(target), "abc");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"一覧 テスト.TXT"});
}

TEST_F(ExportFolder, ALinkIsFollowedAndKept) {
    const fs::path real = root_ / "real.TXT";
    WriteBytes(real, "old");
    const fs::path link = root_ / "link.TXT";
    fs::create_symlink(real, link);
    ASSERT_TRUE(WriteFileReplacing(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
}

TEST_F(ExportFolder, PathsThatCannotBeWrittenFailAndKeepWhatWasThere) {
    const fs::path plain = root_ / "plain.txt";
    WriteBytes(plain, "plain");
    const fs::path readOnly = root_ / "readonly.TXT";
    WriteBytes(readOnly, "old");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(root_ / "folder.TXT");
    const fs::path cases[] = {plain / "KORVOUT.TXT", root_ / "missing" / "KORVOUT.TXT", readOnly,
                              root_ / "folder.TXT", ""};
    for (const fs::path& path : cases)
        EXPECT_FALSE(WriteFileReplacing(path.string(), "new")) << path;
    EXPECT_EQ(ReadBytes(plain), "plain");
    EXPECT_EQ(ReadBytes(readOnly), "old");
    EXPECT_TRUE(IsReadOnlyFile(readOnly.string()));
    EXPECT_FALSE(IsReadOnlyFile(plain.string()));
    EXPECT_FALSE(IsReadOnlyFile((root_ / "folder.TXT").string()));
    EXPECT_EQ(Entries(root_), (std::set<std::string>{"plain.txt", "readonly.TXT", "folder.TXT"}));
}

TEST_F(ExportFolder, DevicesAndPipesAreWrittenDirectlyAndNeverReplaced) {
    // A full disk: the full device refuses every byte. A private node of it is
    // used where one can be made, so that a fault here cannot replace the
    // machine's own device; without the right to make one, /dev/full cannot
    // be replaced either.
    const fs::path full = DeviceNode("full.TXT", 1, 7, "/dev/full");
    const fs::path null = DeviceNode("null.TXT", 1, 3, "/dev/null");
    const fs::path link = root_ / "link.TXT";
    fs::create_symlink(full, link);
    EXPECT_FALSE(WriteFileReplacing(full.string(), "data"));
    EXPECT_FALSE(WriteFileReplacing(link.string(), "data"));
    EXPECT_TRUE(WriteFileReplacing(null.string(), "data"));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_symlink(link));

    // A pipe nobody reads fails at once instead of blocking the window.
    const fs::path pipe = root_ / "pipe.TXT";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(WriteFileReplacing(pipe.string(), "data"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    for (const std::string& name : Entries(root_))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(ExportFolder, AWriteFailingHalfwayLeavesTheOldFileAndNoPartialFile) {
    const fs::path target = root_ / "KORVOUT.TXT";
    WriteBytes(target, "old content");
    // A file size limit makes the disk "full" after 64 bytes.
    const int code = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        return WriteFileReplacing(target.string(), std::string(1000, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(Entries(root_), std::set<std::string>{"KORVOUT.TXT"});
}

TEST_F(ExportFolder, AFolderWithoutWriteAccessFails) {
    // Privileges are dropped in a child, since root may write anywhere.
    const fs::path locked = root_ / "locked";
    fs::create_directory(locked);
    const fs::path old = locked / "KORVOUT.TXT";
    WriteBytes(old, "old");
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const int code = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 2;
        const bool newName = WriteFileReplacing((locked / "NEW.TXT").string(), "new");
        const bool oldName = WriteFileReplacing(old.string(), "new");
        return newName || oldName ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(old), "old");
    EXPECT_EQ(Entries(locked), std::set<std::string>{"KORVOUT.TXT"});
}

namespace {

// A FIFO in the test folder with a reader end opened by the test, its pipe cut
// to one page: what a user over the kernel's pipe-memory limit gets.
struct SmallPipe {
    explicit SmallPipe(const fs::path& path) {
        if (::mkfifo(path.c_str(), 0600) != 0)
            return;
        reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0 && ::fcntl(reader, F_SETPIPE_SZ, 4096) < 0) {
            ::close(reader);
            reader = -1;
        }
    }
    ~SmallPipe() {
        if (reader >= 0)
            ::close(reader);
    }
    // Waits until something can be read, then reads up to `n` bytes.
    long readSome(std::size_t n) const {
        pollfd in{reader, POLLIN, 0};
        if (::poll(&in, 1, 10000) != 1)
            return -1;
        std::string buffer(n, '\0');
        return static_cast<long>(::read(reader, buffer.data(), n));
    }
    int reader = -1;
};

bool SigpipePendingOrBlocked() {
    sigset_t set;
    sigemptyset(&set);
    ::sigpending(&set);
    if (sigismember(&set, SIGPIPE))
        return true;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &set);
    return sigismember(&set, SIGPIPE) == 1;
}

} // namespace

TEST_F(ExportFolder, APipeWhoseReaderLeavesFailsInsteadOfEndingTheProgram) {
    // Run in a child: the default action of SIGPIPE would end the whole test binary.
    const fs::path fifo = root_ / "pipe.TXT";
    const int code = InChild([&] {
        ::alarm(20);
        SmallPipe pipe(fifo);
        if (pipe.reader < 0)
            return 2;
        std::thread reader([&] {
            pipe.readSome(100);
            ::close(pipe.reader);
            pipe.reader = -1;
        });
        const bool written = WriteFileReplacing(fifo.string(), std::string(64 * 1024, 'x'));
        reader.join();
        if (written)
            return 1;
        // The signal the write raised is gone and the thread's signal mask is as it was.
        return SigpipePendingOrBlocked() ? 3 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(ExportFolder, APipeNobodyDrainsFailsAfterTheStallLimitAndOneThatDrainsSlowlyIsWritten) {
    const fs::path fifo = root_ / "pipe.TXT";
    const int code = InChild([&] {
        ::alarm(20); // a write that blocks for good ends the child here
        SmallPipe pipe(fifo);
        if (pipe.reader < 0)
            return 2;
        WriteStallLimit stall;
        stall.limit = std::chrono::milliseconds(300);
        int waits = 0;
        stall.whileWaiting = [&waits] { ++waits; };
        if (WriteFileReplacing(fifo.string(), std::string(32 * 1024, 'x'), stall))
            return 1;
        if (waits == 0)
            return 3;

        // Each pause is shorter than the limit, all of them together are not.
        while (pipe.readSome(4096) > 0) {
        }
        long drained = 0;
        std::thread reader([&] {
            for (long n = 0; drained < 32 * 1024 && n >= 0; drained += n) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                n = pipe.readSome(4096);
            }
        });
        const bool written = WriteFileReplacing(fifo.string(), std::string(32 * 1024, 'y'), stall);
        reader.join();
        return written && drained == 32 * 1024 ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(ExportFolder, ACrashLeavesAPrivateNamedTemporaryThatTheNextExportRemoves) {
    const fs::path target = root_ / "KORVOUT.TXT";
    WriteBytes(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    // Killed mid-write: the file size limit raises SIGXFSZ, whose default action ends the process.
    const pid_t crashed = ::fork();
    if (crashed == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        WriteFileReplacing(target.string(), std::string(1000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(crashed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::set<std::string> entries = Entries(root_);
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_EQ(entries.erase("KORVOUT.TXT"), 1u);
    // Named after the target and the process that wrote it.
    const std::string left = *entries.begin();
    const std::string start = ".KORVOUT.TXT.korvale-" + std::to_string(crashed) + "-";
    EXPECT_EQ(left.substr(0, start.size()), start);
    EXPECT_EQ(left.substr(left.size() - 4), ".tmp");
    // Nobody but the owner could read the half-written table.
    EXPECT_EQ(fs::status(root_ / left).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(target), "old");

    // Only temporaries of the same target whose program has ended are removed.
    const std::string otherTarget = ".OTHER.TXT.korvale-" + std::to_string(crashed) + "-1.tmp";
    const std::string running = ".KORVOUT.TXT.korvale-1-1.tmp";
    const std::string notOurs = ".KORVOUT.TXT.korvale-x.tmp";
    for (const std::string& name : {otherTarget, running, notOurs})
        WriteBytes(root_ / name, "keep");
    ASSERT_TRUE(WriteFileReplacing(target.string(), "new"));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Entries(root_), (std::set<std::string>{"KORVOUT.TXT", otherTarget, running, notOurs}));
}

TEST_F(ExportFolder, ANewFileGetsTheUsualPermissionsAndAVeryLongNameStillWorks) {
    const fs::path target = root_ / "NEW.TXT";
    const int code = InChild([&] {
        ::umask(027);
        return WriteFileReplacing(target.string(), "new") ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // 250 bytes: the longest name a folder takes, less a little; the temporary's
    // name must still fit. Japanese characters so that the cut falls inside one.
    std::string name;
    while (name.size() + 3 <= 246)
        name += "一";
    name += ".TXT";
    ASSERT_TRUE(WriteFileReplacing((root_ / name).string(), "long"));
    EXPECT_EQ(ReadBytes(root_ / name), "long");
    EXPECT_EQ(Entries(root_), (std::set<std::string>{"NEW.TXT", name}));
}
