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
    std::array<char, 16> Name{}; // display name "%03d %s", Shift-JIS, NUL-terminated

    std::string_view name() const;
    void setName(std::string_view displayName);
};

struct SpeciesTable {
    std::vector<SpeciesRecord> records; // at most SpeciesCapacity
    SpeciesRecord MaximaRecord;          // largest value of every stat column; numbers and name zero

    int SpeciesCount() const { return static_cast<int>(records.size()); }
};

struct SpeciesFileResult {
    bool ok = false;
    SpeciesTable table;
    int errorLine = 0;       // 1-based line of the refused field, when !ok
    std::string errorReason; // UTF-8, when !ok
};

// Reads the bytes of korvale.dat as the text-mode scan reads them: CR bytes
// dropped, the first Ctrl-Z ends the file, fields separated by any white space.
// A file that cannot be read whole is refused with the line and the reason.
SpeciesFileResult ReadSpeciesFile(std::string_view bytes);

// The message shown for a refused file (UTF-8).
std::string SpeciesFileErrorMessage(const SpeciesFileResult& result);

} // namespace korvale
