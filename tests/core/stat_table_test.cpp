/*
 * Checks the exported parameter table byte for byte or line by line. Field texts go through the
 * same conversion as typed input into a StatTableValues, small species tables are built in memory,
 * and the writer's output is split again at its line ends. The output is Shift-JIS with CR LF, so
 * expected Japanese text is converted from UTF-8 before comparing. Twelve head lines come first
 * and one line per species follows, which is why the tests look for species from index 12 on.
 */
#include "core/calc/stat_table.h"

#include "core/text/number_text.h"
#include "core/text/sjis_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace korvale;

namespace {

// The stats come in the order HP, AT, DF, AG, SA, SD, whereas the exported columns put AG last.
// The number is kept in 8 bits, and the name must already carry its three-digit number, since
// nothing adds it here.
SpeciesRecord Species(int oldNo, const char* utf8Name, std::uint16_t hp, std::uint16_t at, std::uint16_t df,
                      std::uint16_t ag, std::uint16_t sa, std::uint16_t sd) {
    SpeciesRecord r;
    r.OldNo = static_cast<std::uint8_t>(oldNo);
    r.NewNo = static_cast<std::uint8_t>(oldNo);
    r.HP = hp;
    r.AT = at;
    r.DF = df;
    r.AG = ag;
    r.SA = sa;
    r.SD = sd;
    r.SUM = static_cast<std::uint16_t>(hp + at + df + ag + sa + sd);
    // The name is stored as Shift-JIS because the writer pads it by bytes, and a double-byte
    // character fills two of them.
    r.setName(Cp932FromUtf8(utf8Name));
    return r;
}

SpeciesTable Table(std::vector<SpeciesRecord> records) {
    SpeciesTable t;
    t.records = std::move(records);
    return t;
}

// The two species of the worked example, in file order.
SpeciesTable WorkedTable() {
    return Table({Species(1, "001 テスト", 50, 60, 70, 80, 90, 100),
                  Species(2, "002 サンプル", 120, 45, 65, 30, 110, 85)});
}

// The arguments follow the field order AT, DF, SP, AG, with HP in front for the base points.
// CalcHPKotai takes AG before SP, so values can't be passed between the two by position.
StatTableValues Values(const char* level, const char* at, const char* df, const char* sp, const char* ag,
                       const char* hpKiso, const char* atKiso, const char* dfKiso, const char* spKiso,
                       const char* agKiso) {
    // HP is not set here: MakeStatTableValues derives it from the other four.
    StatFields kotai;
    kotai.AT = ConvertFieldNumber(at);
    kotai.DF = ConvertFieldNumber(df);
    kotai.SP = ConvertFieldNumber(sp);
    kotai.AG = ConvertFieldNumber(ag);
    // Filled by position, so this depends on StatFields declaring HP, AT, DF, SP, AG in that
    // order.
    const StatFields kiso{ConvertFieldNumber(hpKiso), ConvertFieldNumber(atKiso), ConvertFieldNumber(dfKiso),
                          ConvertFieldNumber(spKiso), ConvertFieldNumber(agKiso)};
    return MakeStatTableValues(ConvertFieldNumber(level), kotai, kiso);
}

StatTableValues DefaultValues() {
    return Values("100", "15", "15", "15", "15", "65535", "65535", "65535", "65535", "65535");
}

std::string ReadBytes(const fs::path& path) {
    // Binary mode keeps CR LF as two bytes on platforms that would translate it. A file that can't
    // be opened reads as empty, and the comparison then fails.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits on CR LF; a lone CR or LF anywhere fails the test.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // A non-fatal failure, because the fatal assertions return without a value and can't
            // be used in a function that returns one. The unfinished line is left out of the
            // result.
            ADD_FAILURE() << "last line has no CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    // The split has removed the proper pairs, so a CR or LF still inside a line is a lone one.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line end in: " << line;
    return lines;
}

std::string Sjis(const char* utf8) {
    return Cp932FromUtf8(utf8);
}

} // namespace

TEST(StatTable, WorkedExampleMatchesTheHandMadeFileByteForByte) {
    const StatTableValues v = Values("50", "15", "14", "13", "12", "65535", "10000", "0", "25600", "63002");
    // From AT 15, DF 14, SP 13 and AG 12 only AT and SP are odd, giving 8 + 1 = 9.
    EXPECT_EQ(v.kotai.HP, 9);
    const SpeciesTable table = WorkedTable();
    const std::string bytes = WriteStatTable(v, "旧図鑑", table, table.SpeciesCount());
    EXPECT_EQ(bytes, ReadBytes(fs::path(KORVALE_FIXTURES) / "export_worked_example.txt"));
}

TEST(StatTable, DefaultFieldsGiveFullValuesInTheHead) {
    const std::vector<std::string> lines = Lines(WriteStatTable(DefaultValues(), "旧図鑑", WorkedTable(), 2));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], Sjis("レベル 100 ケルナドパラメータ一覧 旧図鑑順"));
    // HP is 15 because the other four are odd: 8 + 4 + 2 + 1.
    EXPECT_EQ(lines[5], "\tHP:15\tAT:15\tDF:15\tSP:15\tAG:15");
    // Half-width katakana: one byte each.
    EXPECT_EQ(lines[6], Sjis("基礎") + "\xCE\xDF\xB2\xDD\xC4");
    EXPECT_EQ(lines[7], "\tHP:65535\tAT:65535\tDF:65535\tSP:65535\tAG:65535");
    EXPECT_EQ(lines[9], "\tHP:63\tAT:63\tDF:63\tSP:63\tAG:63");
    // The column heading is as wide as a species line: 14 bytes of name and six number columns of
    // 4 bytes, 14 + 24 = 38.
    EXPECT_EQ(lines[11].size(), 38u);
    // テスト at level 100 with everything full: HP 303, AT 218, DF 238, SA 278, SD 298, AG 258.
    EXPECT_EQ(lines[12], Sjis("001 テスト    ") + " 303 218 238 278 298 258");
}

TEST(StatTable, EmptyTableGivesTheTwelveHeadLinesOnly) {
    // The reference for a table without species, compared again below with a filled table and a
    // count of 0.
    const std::string empty = WriteStatTable(DefaultValues(), "旧図鑑", SpeciesTable{}, 0);
    const std::vector<std::string> lines = Lines(empty);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[11], Sjis("No.    名前     HP  ST  DF  SA  SD  AG"));
    // The count bounds the lines, never the other way round.
    EXPECT_EQ(WriteStatTable(DefaultValues(), "旧図鑑", WorkedTable(), 0), empty);
    // A count above the number of records is cut to the two there are, giving 12 + 2 lines.
    EXPECT_EQ(Lines(WriteStatTable(DefaultValues(), "旧図鑑", WorkedTable(), 99)).size(), 14u);
}

TEST(StatTable, TitleNamesTheSortOrderAndSpeciesFollowTableOrder) {
    // The table as the ＨＰ order leaves it: highest HP first.
    const SpeciesTable table = Table({Species(2, "002 サンプル", 120, 45, 65, 30, 110, 85),
                                      Species(1, "001 テスト", 50, 60, 70, 80, 90, 100)});
    // The order's name is only text for the title; the records are handed over already in that
    // order.
    const std::vector<std::string> lines = Lines(WriteStatTable(DefaultValues(), "ＨＰ", table, 2));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], Sjis("レベル 100 ケルナドパラメータ一覧 ＨＰ順"));
    // The first 14 bytes are the name column. This name takes 4 + 8 = 12 bytes and gets two
    // spaces, the next takes 4 + 6 = 10 and gets four.
    EXPECT_EQ(lines[12].substr(0, 14), Sjis("002 サンプル  "));
    EXPECT_EQ(lines[13].substr(0, 14), Sjis("001 テスト    "));
}

TEST(StatTable, FieldTextsAreTakenModulo65536WithoutValidation) {
    // 70000 is stored as 4464, whose base level is 16.
    const StatTableValues v =
        Values("100", "15", "15", "15", "15", "70000", "65535", "65535", "65535", "65535");
    EXPECT_EQ(v.kisoPoints.HP, 4464);
    // The root of 4463 is 66, and 67 / 4 is 16. Capping 70000 instead of wrapping it would have
    // given 63.
    EXPECT_EQ(v.kisoLevel.HP, 16);
    const std::vector<std::string> lines = Lines(WriteStatTable(v, "旧図鑑", WorkedTable(), 2));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[7], "\tHP:4464\tAT:65535\tDF:65535\tSP:65535\tAG:65535");
    EXPECT_EQ(lines[9], "\tHP:16\tAT:63\tDF:63\tSP:63\tAG:63");
}

TEST(StatTable, LevelWithoutDigitsGivesLevelZeroAndMinimumParameters) {
    const StatTableValues v =
        Values("ab", "15", "15", "15", "15", "65535", "65535", "65535", "65535", "65535");
    const std::vector<std::string> lines = Lines(WriteStatTable(v, "旧図鑑", WorkedTable(), 2));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], Sjis("レベル 0 ケルナドパラメータ一覧 旧図鑑順"));
    // At level 0 the product vanishes and only the flat parts stay: 0 + 0 + 10 for HP and 0 + 5
    // for the others.
    EXPECT_EQ(lines[12], Sjis("001 テスト    ") + "  10   5   5   5   5   5");
    EXPECT_EQ(lines[13], Sjis("002 サンプル  ") + "  10   5   5   5   5   5");
}

TEST(StatTable, ColumnsCountBytesAndGrowForLongNamesAndWideNumbers) {
    struct Case {
        const char* what;
        SpeciesRecord record;
        const char* level;
        std::string line;
    };
    // A number takes a space and at least three places, so 7032 widens its column to five bytes.
    // Names are padded to 14 bytes but not cut, and a longer one pushes the numbers right. At
    // level 1 a base of 1 gives 95 / 100 = 0, so HP is 0 + 1 + 10 = 11.
    const Case cases[] = {
        {"14-byte name fills the column exactly", Species(7, "007 ABCDEFGHIJ", 1, 1, 1, 1, 1, 1), "1",
         "007 ABCDEFGHIJ  11   5   5   5   5   5"},
        {"15-byte name is written whole", Species(8, "008 ABCDEFGHIJK", 1, 1, 1, 1, 1, 1), "1",
         "008 ABCDEFGHIJK  11   5   5   5   5   5"},
        {"double-byte name past 14 bytes", Species(9, "009 ABCケルナド", 1, 1, 1, 1, 1, 1), "1",
         Sjis("009 ABCケルナド") + "  11   5   5   5   5   5"},
        {"numbers above 999 take more room", Species(10, "010 X", 255, 255, 255, 255, 255, 255), "999",
         "010 X" + std::string(9, ' ') + " 7032 6028 6028 6028 6028 6028"},
    };
    for (const Case& c : cases) {
        // The level passes through as text, like a typed field. Level 999 with base 255 gives 603
        // * 999 / 100 = 6023, then 6023 + 999 + 10 = 7032 for HP.
        const StatTableValues v =
            Values(c.level, "15", "15", "15", "15", "65535", "65535", "65535", "65535", "65535");
        const std::vector<std::string> lines = Lines(WriteStatTable(v, "旧図鑑", Table({c.record}), 1));
        ASSERT_EQ(lines.size(), 13u) << c.what;
        EXPECT_EQ(lines[12], c.line) << c.what;
    }
}
