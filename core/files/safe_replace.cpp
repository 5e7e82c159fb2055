#include "core/files/safe_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvale {

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A write to a pipe whose reader has gone raises SIGPIPE, whose default action
// ends the program and loses everything typed. While this lives the signal is
// held back for the calling thread, and one that the writes raised is taken off
// again before it is let through, so the write simply fails with EPIPE. Setting
// SIGPIPE to be ignored for the whole process instead would change it for every
// other part of the program and for any process it starts.
class SigpipeHeldBack {
  public:
    SigpipeHeldBack() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        // One that was already on its way is not ours to swallow.
        wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        blocked_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_) == 0;
    }
    ~SigpipeHeldBack() {
        if (!blocked_)
            return;
        if (!wasPending_) {
            const timespec now{0, 0};
            while (::sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
    bool wasPending_ = false;
    bool blocked_ = false;
};

// Writes to a descriptor opened non-blocking, waiting for room as long as the
// target keeps taking bytes: a pipe that nobody drains fails after the limit.
bool WriteAllWithoutBlocking(int fd, std::string_view bytes, const WriteStallLimit& stall) {
    using Clock = std::chrono::steady_clock;
    constexpr auto PollInterval = std::chrono::milliseconds(50);
    auto lastProgress = Clock::now();
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            lastProgress = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress);
        if (waited >= stall.limit)
            return false;
        pollfd target{fd, POLLOUT, 0};
        const auto wait = std::min<std::chrono::milliseconds>(PollInterval, stall.limit - waited);
        if (::poll(&target, 1, static_cast<int>(wait.count())) < 0 && errno != EINTR)
            return false;
        if (stall.whileWaiting)
            stall.whileWaiting();
    }
    return true;
}

// For devices and pipes, which cannot be replaced and have nothing to lose.
bool WriteDirect(const std::string& path, std::string_view bytes, const WriteStallLimit& stall) {
    // Non-blocking throughout: a pipe without a reader fails at once, one that
    // is not drained fails after the stall limit.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return false;
    bool ok;
    {
        const SigpipeHeldBack quiet;
        ok = WriteAllWithoutBlocking(fd, bytes, stall);
    }
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".<target name>.korvale-": what every temporary of this target starts with.
// A long target name is cut (at a character boundary) so that the temporary's
// name still fits in a folder entry.
std::string TemporaryPrefix(const std::string& target) {
    constexpr std::size_t NameRoom = 255 - 48;
    std::string name = BaseNameOf(target);
    if (name.size() > NameRoom) {
        std::size_t cut = NameRoom;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + ".korvale-";
}

// The process that made a temporary named prefix + "<process>-<n>.tmp", or 0
// when the name is not of that form.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix)
        return 0;
    name.remove_prefix(prefix.size());
    constexpr std::string_view Suffix = ".tmp";
    if (name.size() < Suffix.size() || name.substr(name.size() - Suffix.size()) != Suffix)
        return 0;
    name.remove_suffix(Suffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() || dash > 9)
        return 0;
    pid_t owner = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i == dash)
            continue;
        if (c < '0' || c > '9')
            return 0;
        if (i < dash)
            owner = owner * 10 + (c - '0');
    }
    return owner;
}

// Removes temporaries of this target that a crashed or killed run left behind:
// only files of this user whose process no longer exists.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* entries = ::fdopendir(folderFd);
    if (!entries) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = TemporaryOwner(entry->d_name, prefix);
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(entries);
}

// Creates a new file beside the target that only its owner can read, so that
// nobody sees the half-written table.
int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& name) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + prefix + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file mode creation mask, read without changing it (umask() can only set it).
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool WriteByReplacing(const std::string& target, const struct stat* existing, std::string_view bytes) {
    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    RemoveStaleTemporaries(folder, prefix);
    std::string temporary;
    const int fd = CreateTemporary(folder, prefix, temporary);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    // A full disk may show only when the data is forced out.
    ok = ok && ::fsync(fd) == 0;
    if (ok && existing) {
        // Keeping the owner needs privileges; the file is the user's either way.
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        }
        ok = ::fchmod(fd, existing->st_mode & 07777) == 0;
    } else if (ok) {
        ok = ::fchmod(fd, 0666 & ~CurrentUmask()) == 0;
    }
    if (::close(fd) != 0)
        ok = false;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

} // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes, const WriteStallLimit& stall) {
    if (path.empty())
        return false;
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link names, keeping the link.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return WriteDirect(path, bytes, stall); // a dangling link: nothing to lose
        target = resolved;
        std::free(resolved);
    }
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        return WriteByReplacing(target, nullptr, bytes);
    }
    if (!S_ISREG(st.st_mode))
        return WriteDirect(target, bytes, stall);
    if (IsReadOnlyFile(target))
        return false;
    return WriteByReplacing(target, &st, bytes);
}

} // namespace korvale
