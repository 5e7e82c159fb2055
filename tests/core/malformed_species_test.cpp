// Bad korvale.dat files: each one is either read whole with a known number of
// records or refused with the line of the first field that cannot be read,
// never a crash, a hang or a record written past the table.

#include "core/catalogue/species_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korvale::ReadSpeciesFile;
using korvale::SpeciesFileResult;

std::string Line(int oldNo, const std::string& name) {
    return std::to_string(oldNo) + " 1 50 60 70 80 90 100 450 " + name + "\n";
}

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += Line(i % 1000, "N" + std::to_string(i));
    return text;
}

struct Case {
    const char* what;
    std::string bytes;
    int records; // records read, or -1 for a refused file
    int line;    // the line named by a refusal
};

Case Read(const char* what, std::string bytes, int records) {
    return {what, std::move(bytes), records, 0};
}
Case Refused(const char* what, std::string bytes, int line) {
    return {what, std::move(bytes), -1, line};
}

TEST(MalformedSpeciesFile, EachFileIsReadOrRefusedAtItsLine) {
    using namespace std::string_literals;
    const std::string fullWidth5 = "\x83\x65\x83\x58\x83\x67\x83\x65\x83\x58"; // テストテス, 10 bytes
    const std::string fullWidth6 = fullWidth5 + "\x83\x67";                    // 12 bytes
    const Case cases[] = {
        Read("empty file", "", 0),
        Read("only blank lines and white space", "\n\n   \t\r\n\n", 0),
        Read("only a Ctrl-Z", "\x1A", 0),
        Read("name of 11 bytes", Line(1, "ABCDEFGHIJK"), 1),
        Refused("name of 12 bytes", Line(1, "A") + Line(2, "ABCDEFGHIJKL"), 2),
        Read("five full-width characters", Line(1, fullWidth5), 1),
        Refused("six full-width characters", Line(1, fullWidth6), 1),
        Refused("name of 5000 bytes", Line(1, std::string(5000, 'X')), 1),
        Read("500 lines", Lines(500), 500),
        Read("500 lines and blank lines after them", Lines(500) + "\n\n\n", 500),
        Refused("501 lines", Lines(501), 501),
        Refused("10 000 lines", Lines(10000), 501),
        Refused("a letter where a number belongs", Line(1, "A") + Line(2, "B") + "3 1 x 4 5 6 7 8 9 C\n", 3),
        Refused("digits run into letters", Line(1, "A") + "2 1 50a 60 70 80 90 100 450 B\n", 2),
        Refused("a sign without digits", "1 2 3 4 5 6 7 8 - X\n", 1),
        Refused("a group cut short by the end", Line(1, "A") + "2 1 50 60 70", 2),
        Refused("nine numbers and no name", Line(1, "A") + "2 1 50 60 70 80 90 100 450", 2),
        Refused("NUL byte inside a name", Line(1, "A") + Line(2, "B\0C"s), 2),
        Refused("NUL byte in place of a number", "1 2 \0 4 5 6 7 8 9 X\n"s, 1),
        Refused("NUL bytes padding the end", Line(1, "A") + std::string(64, '\0'), 2),
        Read("lone lead byte at the end of the file", Line(1, "A") + "2 1 50 60 70 80 90 100 450 B\x82", 2),
        Read("lone lead byte before a line end", "1 1 1 1 1 1 1 1 1 B\x82\n" + Line(2, "C"), 2),
        Read("Ctrl-Z inside a name ends the file",
             Line(1, "A") +
                 "2 1 50 60 70 80 90 100 450 B\x1A"
                 "C\n" +
                 Line(3, "D"),
             2),
        Refused("Ctrl-Z inside a group", Line(1, "A") + "2 1 50\x1A 60 70 80 90 100 450 B\n", 2),
        Read("CR LF line ends, tabs and form feeds",
             "1\t1 50 60 70 80 90 100 450 A\r\n2 1\f50 60 70 80 90 100 450 B\r\n", 2),
        Read("two records on one line", "1 1 1 1 1 1 1 1 1 A 2 2 2 2 2 2 2 2 2 B\n", 2),
        Read("one field per line", "1\n1\n1\n1\n1\n1\n1\n1\n1\nA\n", 1),
        Refused("a bad field after a record spread over lines", "1\n1\n1\n1\n1\n1\n1\n1\n1\nA\nB\n", 11),
        Read("numbers far out of range", "256 -1 70000 99999999999999999999 -65536 0 0 0 0 A\n", 1),
        Refused("binary noise", std::string("\x01\x02\x7F\xFF\xFE\x80", 6), 1),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpeciesFileResult result = ReadSpeciesFile(c.bytes);
        if (c.records >= 0) {
            ASSERT_TRUE(result.ok) << korvale::SpeciesFileErrorMessage(result);
            EXPECT_EQ(result.table.SpeciesCount(), c.records);
        } else {
            ASSERT_FALSE(result.ok);
            EXPECT_EQ(result.errorLine, c.line);
            EXPECT_FALSE(result.errorReason.empty());
            EXPECT_EQ(result.table.SpeciesCount(), 0);
        }
    }
}

TEST(MalformedSpeciesFile, AcceptedOddFilesKeepTheirBytes) {
    // Out-of-range numbers keep their low bits; the longest name still fits.
    auto r = ReadSpeciesFile("256 -1 70000 99999999999999999999 -65536 0 0 0 0 A\n" + Line(7, "ABCDEFGHIJK"));
    ASSERT_TRUE(r.ok);
    const auto& odd = r.table.records[0];
    EXPECT_EQ(odd.OldNo, 0);
    EXPECT_EQ(odd.NewNo, 255);
    EXPECT_EQ(odd.HP, 4464);
    EXPECT_EQ(odd.AT, 65535); // 99999999999999999999 modulo 65536
    EXPECT_EQ(odd.DF, 0);
    EXPECT_EQ(odd.name(), "000 A");
    EXPECT_EQ(r.table.records[1].name(), "007 ABCDEFGHIJK");

    // A Ctrl-Z cuts the name it stands in; a lone lead byte stays the name's last byte
    // and does not swallow the line end after it.
    r = ReadSpeciesFile("1 1 1 1 1 1 1 1 1 AB\x1A"
                        "CD\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table.records[0].name(), "001 AB");
    r = ReadSpeciesFile("1 1 1 1 1 1 1 1 1 B\x82\n2 1 1 1 1 1 1 1 1 C\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table.records[0].name(), "001 B\x82");
    EXPECT_EQ(r.table.records[1].name(), "002 C");
}

// A group cut short by the end of the file is reported at the line that holds
// it, not at the blank lines after it.
TEST(MalformedSpeciesFile, GroupCutShortIsReportedAtItsOwnLine) {
    const auto r = ReadSpeciesFile(Line(1, "A") + "2 1 50 60 70\n\n\n");
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 2);
}

TEST(MalformedSpeciesFile, FiftyMegabyteFilesFinish) {
    // Mostly white space: read in one pass, no records.
    std::string blank(50u << 20, ' ');
    for (std::size_t i = 79; i < blank.size(); i += 80)
        blank[i] = '\n';
    auto r = ReadSpeciesFile(blank);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table.SpeciesCount(), 0);

    // Valid lines far beyond the table: refused at the first one that does not fit.
    std::string full;
    full.reserve(50u << 20);
    const std::string line = Line(1, "ABCDEFGHIJK");
    while (full.size() < (50u << 20))
        full += line;
    r = ReadSpeciesFile(full);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 501);
}

} // namespace
