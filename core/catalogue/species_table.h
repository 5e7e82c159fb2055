#pragma once
// The species data in memory and the reader of the species data file.
// Names stay Shift-JIS bytes: widths and the name sort order count bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

inline constexpr int SpeciesCapacity = 500;
// A name from the file may take 11 bytes, so that "%03d %s" fits 15 bytes.
inline constexpr std::size_t SpeciesNameMaxBytes = 11;

struct SpeciesRecord {
    std::uint8_t OldNo = 0;
    std::uint8_t NewNo = 0;
    std::uint16_t HP = 0;
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t AG = 0;
    std::uint16_t SA = 0;
    std::uint16_t SD = 0;
    std::uint16_t SUM = 0;
    std::array<char, 16> NameBuffer{}; // display name "%03d %s", Shift-JIS, NUL-terminated

    std::string_view name() const;
    void setName(std::string_view displayName);
};

struct SpeciesTable {
    std::vector<SpeciesRecord> records; // at most SpeciesCapacity
    SpeciesRecord MaximaRecord;         // largest value of every stat column; numbers and name zero

    int SpeciesCount() const { return static_cast<int>(records.size()); }
};

struct SpeciesFileResult {
    bool ok = false;
    bool unreadable = false; // the file is missing, not a plain file, or a read failed
    SpeciesTable table;
    int errorLine = 0;       // 1-based line of the refused field, when !ok and readable
    std::string errorReason; // UTF-8, when !ok and readable
};

// A valid file holds at most 500 short lines, a few tens of kilobytes; a file
// far larger than that is refused before it is read.
inline constexpr std::size_t SpeciesFileMaxBytes = 1024 * 1024;

// Where the reader takes the file's bytes from, a piece at a time.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Puts up to `size` bytes into `buffer` and returns how many: 0 at the end
    // of the file, -1 when it cannot be read.
    virtual long Read(char* buffer, std::size_t size) = 0;
};

// Reads the bytes of korvale.dat as the text-mode scan reads them: CR bytes
// dropped, the first Ctrl-Z ends the file, fields separated by any white space.
// A file that cannot be read whole is refused with the line and the reason.
SpeciesFileResult ReadSpeciesFile(std::string_view bytes);

// The same from a source, read once in pieces and no further than the first
// byte that cannot be accepted. A file that goes on past `maxBytes` is refused
// at the line where the limit falls; a failed read makes the file unreadable,
// wherever it happens.
SpeciesFileResult ReadSpeciesFile(ByteSource& source, std::size_t maxBytes = SpeciesFileMaxBytes);

// Opens the file (without waiting, should it be a pipe or a device), makes sure
// that what was opened is a plain file, refuses it up front if it is larger than
// `maxBytes`, and reads it.
SpeciesFileResult LoadSpeciesFile(const std::string& path, std::size_t maxBytes = SpeciesFileMaxBytes);

// The message shown for a file that was not loaded (UTF-8).
std::string SpeciesFileErrorMessage(const SpeciesFileResult& result);

} // namespace korvale
