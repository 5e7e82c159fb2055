#include "calc/stat_table.h"

#include "app/sjis_codec.h"
#include "rules/stat_rules.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvale {

StatTableValues MakeStatTableValues(std::uint16_t level, const EntryFive& kotai,
                                    const EntryFive& kisoPoints) {
    StatTableValues v;
    v.level = level;
    v.kotai = kotai;
    v.kotai.HP = CalcHPKotai(kotai.AT, kotai.DF, kotai.AG, kotai.SP);
    v.kisoPoints = kisoPoints;
    v.kisoLevel = {KisoLevel(kisoPoints.HP), KisoLevel(kisoPoints.AT), KisoLevel(kisoPoints.DF),
                   KisoLevel(kisoPoints.SP), KisoLevel(kisoPoints.AG)};
    return v;
}

namespace {

constexpr const char* LineEnd = "\r\n";

// "\tHP:%d\tAT:%d\tDF:%d\tSP:%d\tAG:%d"
std::string EntryLine(const EntryFive& e) {
    return "\tHP:" + std::to_string(e.HP) + "\tAT:" + std::to_string(e.AT) + "\tDF:" + std::to_string(e.DF) +
           "\tSP:" + std::to_string(e.SP) + "\tAG:" + std::to_string(e.AG);
}

std::string SpeciesLine(const SpeciesRecord& r, const StatTableValues& v) {
    const EntryFive& k = v.kotai;
    const EntryFive& lv = v.kisoLevel;
    const int hp = CalcHPParameter(r.HP, k.HP, lv.HP, v.level);
    const int at = CalcStatParameter(r.AT, k.AT, lv.AT, v.level);
    const int df = CalcStatParameter(r.DF, k.DF, lv.DF, v.level);
    const int sa = CalcStatParameter(r.SA, k.SP, lv.SP, v.level);
    const int sd = CalcStatParameter(r.SD, k.SP, lv.SP, v.level);
    const int ag = CalcStatParameter(r.AG, k.AG, lv.AG, v.level);
    // The name is Shift-JIS bytes, so %-14s pads by bytes as the columns need.
    const std::string name(r.name());
    char buffer[96];
    const int n = std::snprintf(buffer, sizeof buffer, "%-14s %3d %3d %3d %3d %3d %3d", name.c_str(), hp, at,
                                df, sa, sd, ag);
    return std::string(buffer,
                       static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

} // namespace

std::string WriteStatTable(const StatTableValues& values, std::string_view sortName,
                           const SpeciesTable& table, int count) {
    // The head is fixed Japanese text apart from numbers and the sort name, so
    // it is composed in UTF-8 and converted once.
    std::string head;
    auto line = [&head](const std::string& text) {
        head += text;
        head += '\n';
    };
    line("レベル " + std::to_string(values.level) + " ケルナドパラメータ一覧 " + std::string(sortName) +
         "順");
    line("略号の意味");
    line("AT:こうげき DF:ぼうぎょ SP:とくしゅ AG:すばやさ SA:とくこう SD:とくぼう");
    line("");
    line("個体値");
    line(EntryLine(values.kotai));
    line("基礎ﾎﾟｲﾝﾄ");
    line(EntryLine(values.kisoPoints));
    line("基礎Level");
    line(EntryLine(values.kisoLevel));
    line("");
    line("No.    名前     HP  ST  DF  SA  SD  AG");

    std::string out;
    for (char c : Cp932FromUtf8(head)) {
        if (c == '\n')
            out += LineEnd;
        else
            out += c;
    }
    const int rows = std::clamp(count, 0, table.SpeciesCount());
    for (int i = 0; i < rows; ++i) {
        out += SpeciesLine(table.records[static_cast<std::size_t>(i)], values);
        out += LineEnd;
    }
    return out;
}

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

// For devices and pipes, which cannot be replaced and have nothing to lose.
bool WriteDirect(const std::string& path, std::string_view bytes) {
    // Non-blocking open: a pipe without a reader fails instead of hanging the window.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
        ok = false;
    ok = ok && WriteAll(fd, bytes);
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

// Creates a new file beside the target. The name is short and fixed in form,
// so it fits wherever the target's name fits.
int CreateTemporary(const std::string& folder, std::string& name) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.korvale-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteByReplacing(const std::string& target, const struct stat* existing, std::string_view bytes) {
    std::string temporary;
    const int fd = CreateTemporary(FolderOf(target), temporary);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    // A full disk may show only when the data is forced out.
    ok = ok && ::fsync(fd) == 0;
    if (ok && existing) {
        ok = ::fchmod(fd, existing->st_mode & 07777) == 0;
        // Keeping the owner needs privileges; the file is the user's either way.
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        }
    }
    if (::close(fd) != 0)
        ok = false;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

} // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link names, keeping the link.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return WriteDirect(path, bytes); // a dangling link: nothing to lose
        target = resolved;
        std::free(resolved);
    }
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        return WriteByReplacing(target, nullptr, bytes);
    }
    if (!S_ISREG(st.st_mode))
        return WriteDirect(target, bytes);
    if (IsReadOnlyFile(target))
        return false;
    return WriteByReplacing(target, &st, bytes);
}

} // namespace korvale
