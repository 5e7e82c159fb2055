#pragma once
// Writing a user's file without risking the one already there: every save
// (the stat table, the saved lists) goes through here.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace korvale {

// True when `path` names an existing file other than a folder that may not be
// written: no write permission bit is set at all (the read-only attribute a
// user gives a file), or the current user cannot write it.
bool IsReadOnlyFile(const std::string& path);

// How long a write to a pipe or device may take nothing before it fails, and
// what the caller does meanwhile (the window repaints).
struct WriteStallLimit {
    std::chrono::milliseconds limit = std::chrono::seconds(3);
    std::function<void()> whileWaiting; // called about every 50 ms while the target takes nothing
};

// Writes `bytes` to `path` and reports whether every byte reached it.
// A regular file (or a new name) is written to a private temporary file in the
// same folder, ".<name>.korvale-<process>-<n>.tmp", that replaces the target
// only once everything was written, so a failure leaves an existing file as it
// was and no partial file behind; the replacement keeps the old file's
// permissions, a new file gets the usual ones. Temporaries of the same target
// left by a program that has ended are removed. A symbolic link is followed to
// the file it names. A target that exists but is not a regular file (a device,
// a pipe) is written directly, since replacing it would destroy it; that write
// never blocks: it fails once the target has taken nothing for `stall.limit`,
// and a pipe whose reader has gone fails instead of ending the program.
// A read-only regular file is refused.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, const WriteStallLimit& stall = {});

} // namespace korvale
