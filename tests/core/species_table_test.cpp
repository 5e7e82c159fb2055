/*
 * Pins how ReadSpeciesFile turns the bytes of a species file into a SpeciesTable, or into an error
 * with a line number and a reason. Accepted inputs go through ReadOk, which reports an unexpected
 * refusal with its message and hands the table on; malformed ones call ReadSpeciesFile directly
 * and look at the error fields. A record is nine numbers and a name separated by white space, and
 * the stored name is OldNo in three digits, a space and the name from the text. Inputs are built
 * in memory, except for one fixture read from disk.
 */
#include "core/catalogue/species_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace korvale {
namespace {

// "テスト" and "サンプル" in Shift-JIS.
const std::string TesutoName = "\x83\x65\x83\x58\x83\x67";
const std::string SanpuruName = "\x83\x54\x83\x93\x83\x76\x83\x8B";

// Binary mode keeps CR and Ctrl-Z as they are on the disk, on platforms whose text mode would
// translate them. If the file can't be opened, the check fails but the function still returns,
// with an empty string.
std::string FixtureBytes(const char* name) {
    std::ifstream file(std::string(KORVALE_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// ASSERT macros need a function returning void, so a refusal is only recorded here and the test
// runs on with the refused result's table. Check the count with ASSERT_EQ before indexing records.
SpeciesTable ReadOk(std::string_view bytes) {
    SpeciesFileResult result = ReadSpeciesFile(bytes);
    EXPECT_TRUE(result.ok) << SpeciesFileErrorMessage(result);
    return result.table;
}

// The OldNo values fall from 12 to 3, so sorting while loading would show. The first row has a
// different number in each column, which exposes swapped fields.
TEST(SpeciesFile, ReadsRecordsInFileOrder) {
    const SpeciesTable table = ReadOk("12 34 50 60 70 80 90 100 450 ABCD\n"
                                      "7 1 255 10 10 5 10 10 300 " +
                                      TesutoName +
                                      "\n"
                                      "3 2 1 2 3 4 5 6 21 " +
                                      SanpuruName + "\n");
    ASSERT_EQ(table.SpeciesCount(), 3);
    const SpeciesRecord& r = table.records[0];
    EXPECT_EQ(r.OldNo, 12);
    EXPECT_EQ(r.NewNo, 34);
    EXPECT_EQ(r.HP, 50);
    EXPECT_EQ(r.AT, 60);
    EXPECT_EQ(r.DF, 70);
    EXPECT_EQ(r.AG, 80); // the file's sixth field, before SA and SD
    EXPECT_EQ(r.SA, 90);
    EXPECT_EQ(r.SD, 100);
    EXPECT_EQ(r.SUM, 450);
    EXPECT_EQ(r.name(), "012 ABCD");
    EXPECT_EQ(table.records[1].name(), "007 " + TesutoName);
    EXPECT_EQ(table.records[2].name(), "003 " + SanpuruName);
    EXPECT_EQ(table.records[2].NameBuffer[15], '\0');
}

// OldNo and NewNo keep 8 bits, the stats and SUM 16: 257 becomes 1, 70000 becomes 70000 - 65536 =
// 4464, and -2 becomes 65534. Out-of-range numbers are therefore no error.
TEST(SpeciesFile, NumbersKeepTheirLowBits) {
    const SpeciesTable table = ReadOk("256 257 65536 70000 -1 -65536 131071 0 -2 A\n"
                                      "5 -1 1 1 1 1 1 1 1 B\n"
                                      "255 0 1 1 1 1 1 1 1 C\n"
                                      "+9 +10 +11 1 1 1 1 1 1 D\n");
    ASSERT_EQ(table.SpeciesCount(), 4);
    const SpeciesRecord& r = table.records[0];
    EXPECT_EQ(r.OldNo, 0);
    EXPECT_EQ(r.NewNo, 1);
    EXPECT_EQ(r.HP, 0);
    EXPECT_EQ(r.AT, 4464);
    EXPECT_EQ(r.DF, 65535);
    EXPECT_EQ(r.AG, 0);
    EXPECT_EQ(r.SA, 65535);
    EXPECT_EQ(r.SD, 0);
    EXPECT_EQ(r.SUM, 65534);
    // The prefix comes from the stored byte, not from the text: 256 was cut to 0 first.
    EXPECT_EQ(r.name(), "000 A");
    EXPECT_EQ(table.records[1].name(), "005 B");
    EXPECT_EQ(table.records[1].NewNo, 255);
    EXPECT_EQ(table.records[2].name(), "255 C");
    EXPECT_EQ(table.records[3].name(), "009 D");
    EXPECT_EQ(table.records[3].HP, 11);
    // Far more digits than any integer holds still give the value modulo 65536.
    EXPECT_EQ(ReadOk("1 1 99999999999999999999 1 1 1 1 1 1 E").records[0].HP, 65535);
}

// The maxima come from different rows, HP from D, AT from B, DF from A and SD from C, so copying
// one best record would fail.
TEST(SpeciesFile, MaximaTakeTheLargestOfEveryStatColumn) {
    const SpeciesTable table = ReadOk("200 150 255 10 90 40 30 20 445 A\n"
                                      "100 250 10 134 5 60 80 70 359 B\n"
                                      "50 50 1 1 1 1 1 90 600 C\n"
                                      "9 9 65535 1 1 1 1 1 1 D\n");
    const SpeciesRecord& m = table.MaximaRecord;
    // Read as signed 16-bit values, 65535 would be -1 and lose to the 255 of the first row.
    EXPECT_EQ(m.HP, 65535); // an unsigned comparison
    EXPECT_EQ(m.AT, 134);
    EXPECT_EQ(m.DF, 90);
    EXPECT_EQ(m.AG, 60);
    EXPECT_EQ(m.SA, 80);
    EXPECT_EQ(m.SD, 90);
    EXPECT_EQ(m.SUM, 600);
    // The number columns take no part in the maxima, although the rows hold OldNo values up to
    // 200.
    EXPECT_EQ(m.OldNo, 0);
    EXPECT_EQ(m.NewNo, 0);
    EXPECT_EQ(m.name(), "");

    const SpeciesTable empty = ReadOk("");
    EXPECT_EQ(empty.SpeciesCount(), 0);
    EXPECT_EQ(empty.MaximaRecord.HP, 0);
    EXPECT_EQ(empty.MaximaRecord.SUM, 0);
}

// Fields are split at white space and a line end counts as just that, so one record may span lines
// and one line may hold parts of two. CR is dropped rather than treated as a separator: "1\r0"
// reads as 10. Ctrl-Z ends the data, whatever follows it.
TEST(SpeciesFile, LayoutOfTheTextDoesNotMatter) {
    const std::string plain = "1 2 3 4 5 6 7 8 9 A\n10 20 30 40 50 60 70 80 90 " + TesutoName + "\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no final line end", "1 2 3 4 5 6 7 8 9 A\n10 20 30 40 50 60 70 80 90 " + TesutoName},
        {"CR LF", "1 2 3 4 5 6 7 8 9 A\r\n10 20 30 40 50 60 70 80 90 " + TesutoName + "\r\n"},
        {"CR inside a field", "1 2 3 4\r 5 6 7 8 9 A\n1\r0 20 30 40 50 60 70 80 90 " + TesutoName + "\r\n"},
        {"tabs", "1\t2\t3\t4\t5\t6\t7\t8\t9\tA\n10\t20\t30\t40\t50\t60\t70\t80\t90\t" + TesutoName + "\n"},
        {"blank lines", "\n\n1 2 3 4 5 6 7 8 9 A\n\n\n10 20 30 40 50 60 70 80 90 " + TesutoName + "\n\n\n"},
        {"trailing white space",
         "  1 2 3 4 5 6 7 8 9 A   \n10 20 30 40 50 60 70 80 90 " + TesutoName + " \t \n  \t\n "},
        {"one group over lines", "1 2 3 4 5\n6 7 8 9\nA 10 20 30 40 50 60 70 80 90 " + TesutoName + "\n"},
        {"Ctrl-Z at the end", plain + "\x1A"},
        {"Ctrl-Z before more lines", plain + "\x1A" + "3 3 3 3 3 3 3 3 3 C\n"},
        {"Ctrl-Z before garbage", plain + "\x1A" + "not a species file at all\n"},
    };
    for (const auto& c : cases) {
        const SpeciesTable table = ReadOk(c.bytes);
        // Stops at the first case with a wrong count, because the checks below index both records.
        ASSERT_EQ(table.SpeciesCount(), 2) << c.what;
        EXPECT_EQ(table.records[0].name(), "001 A") << c.what;
        EXPECT_EQ(table.records[0].SUM, 9) << c.what;
        EXPECT_EQ(table.records[1].OldNo, 10) << c.what;
        EXPECT_EQ(table.records[1].SUM, 90) << c.what;
        EXPECT_EQ(table.records[1].name(), "010 " + TesutoName) << c.what;
    }
}

TEST(SpeciesFile, NothingButWhiteSpaceOrCtrlZGivesNoRecords) {
    // The last literal is split because a hex escape takes in all hex digits after it, and the 1
    // would become part of \x1A.
    for (const std::string& bytes :
         {std::string(), std::string("\n\n"), std::string(" \t\r\n"), std::string("\x1A"),
          std::string("\x1A"
                      "1 2 3 4 5 6 7 8 9 A\n")})
        EXPECT_EQ(ReadOk(bytes).SpeciesCount(), 0);
}

TEST(SpeciesFile, ReadsAWindowsStyleFixture) {
    // Shift-JIS names, CR LF line ends, tabs, blank lines and a Ctrl-Z followed by junk.
    const SpeciesTable table = ReadOk(FixtureBytes("species_windows.dat"));
    ASSERT_EQ(table.SpeciesCount(), 3);
    EXPECT_EQ(table.records[0].name(), "001 " + TesutoName);
    EXPECT_EQ(table.records[1].name(), "002 " + SanpuruName);
    EXPECT_EQ(table.records[2].name(), "255 ABCDEFGHIJK");
    EXPECT_EQ(table.records[1].HP, 120);
    EXPECT_EQ(table.MaximaRecord.SUM, 455);
}

TEST(SpeciesFile, NameOfElevenBytesFitsTheDisplayName) {
    // Five full-width characters and one half-width one: 11 bytes.
    const std::string name = TesutoName + "\x83\x54\x83\x93" + "A";
    const SpeciesTable table = ReadOk("100 1 1 1 1 1 1 1 1 " + name + "\n");
    ASSERT_EQ(table.SpeciesCount(), 1);
    EXPECT_EQ(table.records[0].name(), "100 " + name);
    // Three digits, a space and 11 bytes of name make 15.
    EXPECT_EQ(table.records[0].name().size(), 15u);
}

TEST(SpeciesFile, FiveHundredSpeciesFit) {
    std::string bytes;
    for (int i = 1; i <= 500; ++i)
        bytes += std::to_string(i) + " 1 1 1 1 1 1 1 1 N" + std::to_string(i) + "\n";
    // The blank lines after the 500th record must not count as the start of a 501st.
    const SpeciesTable table = ReadOk(bytes + "\n\n");
    ASSERT_EQ(table.SpeciesCount(), 500);
    EXPECT_EQ(table.records[499].name(), std::string("244 N500")); // 500 mod 256
}

// Ten fields have to be complete before the data ends, and a name is taken only after nine
// numbers: with eight, the name lands in the ninth place and is refused as a number.
TEST(SpeciesFile, RefusesMalformedFilesNamingTheLine) {
    std::string tooMany;
    for (int i = 1; i <= 501; ++i)
        tooMany += std::to_string(i) + " 1 1 1 1 1 1 1 1 N\n";
    const std::string good = "1 2 3 4 5 6 7 8 9 A\n";
    const struct {
        const char* what;
        // Holds a length of its own, so the NUL case can pass all its 22 bytes; a plain char
        // pointer would end at the NUL.
        std::string bytes;
        // For a record cut short this is the line of its last field, not the end of the file:
        // blank lines after it don't move the number on.
        int line;
        const char* reason;
    } cases[] = {
        {"501 species", tooMany, 501, "ケルナドの数が500を超えています"},
        {"name of 12 bytes", good + "2 2 2 2 2 2 2 2 2 ABCDEFGHIJKL\n", 2, "名前が11バイトを超えています"},
        {"name of 12 bytes Shift-JIS", good + good + "3 3 3 3 3 3 3 3 3 " + TesutoName + SanpuruName + "\n",
         3, "名前が11バイトを超えています"},
        {"name missing at the end", good + "2 2 2 2 2 2 2 2 2\n", 2, "行の途中でファイルが終わっています"},
        {"numbers missing at the end", good + "\n2 2 2 2\n\n", 3, "行の途中でファイルが終わっています"},
        {"cut short by Ctrl-Z", good + "2 2 2 2 2\x1A 2 2 2 2 B\n", 2, "行の途中でファイルが終わっています"},
        {"letter where a number belongs", good + "2 2 x 2 2 2 2 2 2 B\n", 2,
         "数値のはずの項目が数値ではありません"},
        {"name where a number belongs", good + good + "2 2 2 2 2 2 2 2 B\n3 3 3 3 3 3 3 3 3 C\n", 3,
         "数値のはずの項目が数値ではありません"},
        {"a lone sign", "- 2 2 2 2 2 2 2 2 B\n", 1, "数値のはずの項目が数値ではありません"},
        {"a decimal point", good + "2 2 2.5 2 2 2 2 2 2 B\n", 2, "数値のはずの項目が数値ではありません"},
        {"garbage after the last species", good + "\r\n# end\r\n", 3, "数値のはずの項目が数値ではありません"},
        {"NUL in a name", good + std::string("2 2 2 2 2 2 2 2 2 A\0B\n", 22), 2,
         "名前にNUL文字が含まれています"},
    };
    for (const auto& c : cases) {
        const SpeciesFileResult result = ReadSpeciesFile(c.bytes);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.errorLine, c.line) << c.what;
        EXPECT_EQ(result.errorReason, c.reason) << c.what;
        // Holds for the 501 species too, where 500 good records came before the error.
        EXPECT_EQ(result.table.SpeciesCount(), 0) << c.what; // nothing half-loaded
        EXPECT_EQ(SpeciesFileErrorMessage(result),
                  "KORVALE.DATの" + std::to_string(c.line) + "行目を読みこめません: " + c.reason)
            << c.what;
    }
}

} // namespace
} // namespace korvale
