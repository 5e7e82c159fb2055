#include "core/files/list_file.h"
#include "core/planner/defeat_list_file.h"
#include "core/planner/kiso_sum.h"
#include "core/search/observation.h"
#include "core/search/observation_file.h"
#include "core/text/sjis_codec.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace korvale;

namespace {

using Rows = std::vector<std::string>;

// A row reader for the line handling alone: a row is any line without '#',
// kept as it is.
ListRowReading AnyLineWithoutHash(std::string_view line) {
    // The refusing branch returns without setting ok, so it relies on a new ListRowReading
    // starting out as not ok.
    ListRowReading reading;
    if (line.find('#') != std::string_view::npos) {
        reading.reason = "印があります";
        return reading;
    }
    reading.ok = true;
    reading.row = std::string(line);
    return reading;
}

TEST(ListFile, SplitsLinesAtCrLfLfOrCrAndSkipsBlankLines) {
    const struct {
        const char* what;
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"CR LF", "a\r\nb c\r\n", {"a", "b c"}},
        {"LF", "a\nb c\n", {"a", "b c"}},
        {"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"no line end after the last row", "a\r\nb", {"a", "b"}},
        {"blank lines at the end", "a\r\n\r\n  \r\n\t\n\n", {"a"}},
        {"empty file", "", {}},
        {"only blank lines", "\r\n\r\n", {}},
        // Line ends of old Mac editors, and the end-of-file mark of old DOS
        // editors, as the species file reader takes them.
        {"CR only", "a\rb c\r", {"a", "b c"}},
        {"a lone CR between CR LF lines", "a\rb\r\nc\r\n", {"a", "b", "c"}},
        {"Ctrl-Z at the end", "a\r\nb\r\n\x1A", {"a", "b"}},
        {"Ctrl-Zs after the last row without a line end", "a\r\nb\x1A\x1A", {"a", "b"}},
        {"only a Ctrl-Z", "\x1A", {}},
        {"a Ctrl-Z with more after it stays in its line", "a\x1A\r\nb\r\n", {"a\x1A", "b"}},
        {"blank line between rows", "a\r\n\r\nb\r\n", {"a", "b"}},
        {"blank first lines", " \r\n\t\na\r\n", {"a"}},
    };
    // The row reader would take a blank line as a row, so a blank that is not skipped shows up as
    // an extra one. In the same way a line end or a closing Ctrl-Z left in place would show in the
    // row's text.
    for (const auto& c : cases) {
        const ListFileResult result = ReadListFile(c.bytes, AnyLineWithoutHash);
        EXPECT_TRUE(result.ok) << c.what;
        EXPECT_EQ(result.rows, c.rows) << c.what;
    }
}

TEST(ListFile, RefusesTheWholeFileNamingTheLine) {
    const struct {
        const char* what;
        std::string bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"refused row", "a\r\nb\r\n#c\r\nd\r\n", 3, "印があります"},
        {"refused last row without a line end", "a\nb\n#", 3, "印があります"},
        {"refused row after blank lines", "a\r\n\r\n\r\n#b\r\n", 4, "印があります"},
        {"too large", std::string(ListFileMaxBytes + 1, 'a'), 0, "ファイルが1 MiBを超えています"},
        {"refused row in a CR-only file", "a\rb\r#c\r", 3, "印があります"},
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "a\r\nb\r\n",
         1, "ファイルの先頭にUTF-8のBOMがあります（Shift-JISのファイルのはずです）"},
        {"refused row in UTF-8", "a\r\n#" + std::string("データ") + "\r\n", 2,
         "ファイルがUTF-8で書かれています（Shift-JISのファイルのはずです）"},
        {"refused row in Shift-JIS", "a\r\n#" + Cp932FromUtf8("データ") + "\r\n", 2, "印があります"},
    };
    // The two rows with データ differ only in their encoding, and the row reader refuses both for the
    // '#'. In UTF-8 its reason gives way to the one about the encoding, which is the more useful
    // to the user; in Shift-JIS its own reason stays.
    for (const auto& c : cases) {
        const ListFileResult result = ReadListFile(c.bytes, AnyLineWithoutHash);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(result.rows.empty()) << c.what; // nothing half-read
        EXPECT_EQ(result.errorLine, c.line) << c.what;
        EXPECT_EQ(result.errorReason, c.reason) << c.what;
    }
    // The limit itself is allowed.
    std::string atLimit;
    // Whole rows are added until the size reaches or passes the limit, then the end is cut to the
    // exact size. The cut may fall inside a row, which does no harm, as this row reader takes any
    // text without '#'.
    while (atLimit.size() < ListFileMaxBytes)
        atLimit += "abc\r\n";
    atLimit.resize(ListFileMaxBytes);
    EXPECT_TRUE(ReadListFile(atLimit, AnyLineWithoutHash).ok);
}

TEST(ListFile, WritesCrLfAfterEveryRowAndNamesTheFileInItsMessage) {
    EXPECT_EQ(ListFileBytes({"a", "b c"}), "a\r\nb c\r\n");
    EXPECT_EQ(ListFileBytes({}), "");
    // The leading blanks of the first row have to survive the round trip, since observation rows
    // are held in fixed columns.
    const Rows rows = {"  5  22", "x"};
    EXPECT_EQ(ReadListFile(ListFileBytes(rows), AnyLineWithoutHash).rows, rows);

    ListFileResult refused;
    refused.errorLine = 3;
    refused.errorReason = "空の行です";
    EXPECT_EQ(ListFileErrorMessage("観察.txt", refused), "観察.txtの3行目を読みこめません: 空の行です");
    refused.errorLine = 0;
    refused.errorReason = "ファイルが1 MiBを超えています";
    EXPECT_EQ(ListFileErrorMessage("観察.txt", refused),
              "観察.txtを読みこめません: ファイルが1 MiBを超えています");
}

// A chosen file that is a pipe, a folder or missing is refused at once; a
// plain file is read one byte past the limit, so that its reader can refuse it.
TEST(ListFile, ReadsOnlyAPlainFileAndNeverWaits) {
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/korvale-list-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string dir = folder;
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits until somebody opens it for writing. A reader that
    // simply opened the path would hang the test here rather than fail it.
    EXPECT_FALSE(ReadListFileBytes(dir + "/pipe").ok); // a pipe nobody writes to
    EXPECT_FALSE(ReadListFileBytes(dir).ok);
    EXPECT_FALSE(ReadListFileBytes(dir + "/missing").ok);

    const std::string big = dir + "/big.TXT";
    FILE* file = std::fopen(big.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string line(1000, 'x');
    // The loop ends only when the file is more than 5000 bytes over the limit, so a result of
    // limit + 1 bytes shows that reading stopped early and did not just meet the end of the file.
    for (std::size_t written = 0; written <= ListFileMaxBytes + 5000; written += line.size())
        std::fputs(line.c_str(), file);
    std::fclose(file);
    const ListFileBytesRead read = ReadListFileBytes(big);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes.size(), ListFileMaxBytes + 1);
    // The one byte past the limit is what lets ReadListFile tell this file from one that is
    // exactly at the limit and allowed.
    EXPECT_FALSE(ReadListFile(read.bytes, AnyLineWithoutHash).ok);

    // rmdir removes only an empty folder, so the file and the pipe have to go first.
    std::remove(big.c_str());
    std::remove((dir + "/pipe").c_str());
    ::rmdir(folder);
}

TEST(ObservationFile, ReadsTwelveNumbersAndStoresTheListRow) {
    const std::string level5 = "  5  22  11  10  12  11  11  0  0  0  0  0";
    const std::string doped = "100 341 218 200 198 198 246 10  0  0 10  3";
    const struct {
        const char* what;
        std::string line;
        std::string row;
    } cases[] = {
        {"the list's own row", level5, level5},
        {"single blanks", "5 22 11 10 12 11 11 0 0 0 0 0", level5},
        {"tabs and extra blanks", "\t5\t22 11  10 12 11 11   0 0 0 0 0  ", level5},
        {"leading zeros", "005 022 11 10 12 11 11 00 0 0 0 0", level5},
        {"widest values", doped, doped},
        {"lowest values", "1 1 1 1 1 1 1 0 0 0 0 0", "  1   1   1   1   1   1   1  0  0  0  0  0"},
        {"highest values", "100 999 999 999 999 999 999 10 10 10 10 10",
         "100 999 999 999 999 999 999 10 10 10 10 10"},
    };
    for (const auto& c : cases) {
        const ListRowReading reading = ReadObservationRow(c.line);
        ASSERT_TRUE(reading.ok) << c.what << ": " << reading.reason;
        EXPECT_EQ(reading.row, c.row) << c.what;
        EXPECT_EQ(reading.row.size(), 42u) << c.what;
    }
    // The stored row reads back with the list's own reader.
    EXPECT_EQ(ParseObservationRow(ReadObservationRow(doped).row),
              (Observation{100, {341, 218, 200, 198, 198, 246}, {10, 0, 0, 10, 3}, {}}));
}

TEST(ObservationFile, RowsMayCarryTheBasePointsGained) {
    const std::string level5 = "  5  22  11  10  12  11  11  0  0  0  0  0";
    const struct {
        const char* line;
        std::string row;
    } cases[] = {
        {"5 22 11 10 12 11 11 0 0 0 0 0 53 35 45 78 69", level5 + "    53    35    45    78    69"},
        {"5 22 11 10 12 11 11 0 0 0 0 0 0 0 0 0 65535", level5 + "     0     0     0     0 65535"},
        // None gained: stored as a row without them always was.
        {"5 22 11 10 12 11 11 0 0 0 0 0 0 0 0 0 0", level5},
    };
    for (const auto& c : cases) {
        const ListRowReading reading = ReadObservationRow(c.line);
        ASSERT_TRUE(reading.ok) << c.line << ": " << reading.reason;
        EXPECT_EQ(reading.row, c.row) << c.line;
    }
    const ListFileResult file =
        ReadObservationFile(Cp932FromUtf8("012 データ\r\n12 37 16 17 25 23 24 0 0 0 0 0\r\n13 40 17 18 27 25 "
                                          "26 0 0 0 0 0 53 35 45 78 69\r\n"),
                            [] {
                                SpeciesTable t;
                                t.records = {NamedSpecies(12, "データ", 53, 35, 45, 69, 78, 72)};
                                return t;
                            }());
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(ParseObservationRow(file.rows[1]).gained, (GainedKiso{53, 35, 45, 78, 69}));
    EXPECT_EQ(ReadObservationFile(ObservationFileBytes(file.rows, nullptr), SpeciesTable{}).rows, file.rows);
}

TEST(ObservationFile, RefusesRowsTheListCouldNotHold) {
    // The count message depends on which side of twelve the row falls: 11 numbers hear only of 12,
    // while 13 and 18 also hear of the 17 that include gained base points. A number is digits
    // alone, so a sign, a decimal point or commas make the item no number at all, even in "+5".
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"5 22 11 10 12 11 11 0 0 0 0", "数値が12個のはずが 11 個あります"},
        {"5 22 11 10 12 11 11 0 0 0 0 0 0",
         "数値が12個（倒したケルナドの基礎ポイントがあれば17個）のはずが 13 個あります"},
        {"5 22 11 10 12 11 11 0 0 0 0 0 1 2 3 4 5 6",
         "数値が12個（倒したケルナドの基礎ポイントがあれば17個）のはずが 18 個あります"},
        {"5 22 11 10 12 11 11 0 0 0 0 0 1 2 3 65536 5",
         "とくしゅの倒したケルナドの基礎ポイント 65536 は0～65535の範囲外です"},
        {"5 22 11 10 12 11 11 0 0 0 0 0 1 2 3 4 x", "数値のはずの項目が数値ではありません"},
        {"5 22 11 10 12 11 11 0 0 0 0 x", "数値のはずの項目が数値ではありません"},
        {"5 22 11 10 12 11 11 0 0 0 0 -1", "数値のはずの項目が数値ではありません"},
        {"+5 22 11 10 12 11 11 0 0 0 0 0", "数値のはずの項目が数値ではありません"},
        {"5 22 11 10 12 11.5 11 0 0 0 0 0", "数値のはずの項目が数値ではありません"},
        {"5,22,11,10,12,11,11,0,0,0,0,0", "数値のはずの項目が数値ではありません"},
        {"0 22 11 10 12 11 11 0 0 0 0 0", "レベル 0 は1～100の範囲外です"},
        {"101 22 11 10 12 11 11 0 0 0 0 0", "レベル 101 は1～100の範囲外です"},
        {"99999999999 22 11 10 12 11 11 0 0 0 0 0", "レベル 99999999999 は1～100の範囲外です"},
        {"5 0 11 10 12 11 11 0 0 0 0 0", "ＨＰのパラメータ 0 は1～999の範囲外です"},
        {"5 22 11 10 12 1000 11 0 0 0 0 0", "とくぼうのパラメータ 1000 は1～999の範囲外です"},
        {"5 22 11 10 12 11 11 0 0 0 11 0", "とくしゅのドーピング回数 11 は0～10の範囲外です"},
        {"5 22 11 10 12 11 11 0 0 0 0 65546", "すばやさのドーピング回数 65546 は0～10の範囲外です"},
    };
    // The range has to be judged before a value is narrowed. 65546 is 65536 + 10, so cut to 16
    // bits it would become 10 and pass as a doping count; 99999999999 does not even fit in 32
    // bits, yet has to be reported as out of range and quoted as typed.
    for (const auto& c : cases) {
        const ListRowReading reading = ReadObservationRow(c.line);
        EXPECT_FALSE(reading.ok) << c.line;
        EXPECT_EQ(reading.reason, c.reason) << c.line;
    }
    // A number of any length is quoted only as far as a person reads it.
    EXPECT_EQ(ReadObservationRow(std::string(10000, '9') + " 22 11 10 12 11 11 0 0 0 0 0").reason,
              "レベル 99999999999999999999… は1～100の範囲外です");
    // 21 digits is the shortest number that is cut: 20 are quoted and the "…" stands for the rest.
    EXPECT_EQ(ReadObservationRow("5 22 11 10 12 11 11 0 0 0 0 " + std::string(21, '7')).reason,
              "すばやさのドーピング回数 77777777777777777777… は0～10の範囲外です");
}

TEST(ObservationFile, ReadsAHandWrittenFileIntoListRows) {
    // Line ends without CR and a blank line at the end, as an editor may leave them. The file
    // names no species, so an empty table will do.
    const ListFileResult result = ReadObservationFile(
        "5 22 11 10 12 11 11 0 0 0 0 0\n100 341 218 200 198 198 246 10 0 0 10 3\n\n", SpeciesTable{});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.rows, (Rows{"  5  22  11  10  12  11  11  0  0  0  0  0",
                                 "100 341 218 200 198 198 246 10  0  0 10  3"}));
    // Saved and read again, the rows are the same.
    EXPECT_EQ(ReadObservationFile(ListFileBytes(result.rows), SpeciesTable{}).rows, result.rows);

    const ListFileResult refused = ReadObservationFile("5 22 11 10 12 11 11 0 0 0 0 0\r\n"
                                                       "5 22 11 10 12 11 11 0 0 0 0 0\r\n"
                                                       "5 22 11 10 12 11 11 0 0 0 0\r\n",
                                                       SpeciesTable{});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(ListFileErrorMessage("obs.txt", refused),
              "obs.txtの3行目を読みこめません: 数値が12個のはずが 11 個あります");
}

// Two records share the number 7, as the data file allows.
SpeciesTable DefeatTable() {
    SpeciesTable t;
    // ナナ is also the beginning of ナナツメ, so a reader that compared only the start of a name, or
    // stopped at the first record with the number 7, would mix the two up.
    t.records = {NamedSpecies(1, "テスト", 50, 60, 70, 80, 90, 100),
                 NamedSpecies(2, "サンプル", 120, 45, 65, 30, 110, 85),
                 NamedSpecies(7, "ナナ", 1, 2, 3, 4, 5, 6),
                 NamedSpecies(7, "ナナツメ", 10, 20, 30, 40, 50, 60)};
    return t;
}

// Literals in this source are UTF-8, while species names and list files hold code page 932 bytes.
// Text for a file goes through here; Japanese text handed to a reader without it is there to test
// UTF-8 input.
std::string Sjis(const char* utf8) {
    return Cp932FromUtf8(utf8);
}

TEST(ObservationFile, NamesItsSpeciesOnTheFirstLine) {
    SpeciesTable table;
    table.records = {NamedSpecies(1, "テスト", 50, 60, 70, 80, 90, 100),
                     NamedSpecies(12, "ジュウニ", 1, 2, 3, 4, 5, 6)};
    const Rows rows = {"  5  22  11  10  12  11  11  0  0  0  0  0"};
    // The pointer chooses the species for the first line, here number 12; nullptr writes the rows
    // alone.
    const std::string saved = ObservationFileBytes(rows, &table.records[1]);
    EXPECT_EQ(saved, Sjis("012 ジュウニ\r\n") + rows[0] + "\r\n");
    const ListFileResult read = ReadObservationFile(saved, table);
    ASSERT_TRUE(read.ok) << read.errorReason;
    EXPECT_EQ(read.rows, rows);
    EXPECT_EQ(read.species, Sjis("012 ジュウニ"));

    // Written by hand: blank lines first, the number without zeros.
    const ListFileResult hand =
        ReadObservationFile(Sjis("\n 12\tジュウニ\n\n5 22 11 10 12 11 11 0 0 0 0 0\n"), table);
    ASSERT_TRUE(hand.ok) << hand.errorReason;
    EXPECT_EQ(hand.rows, rows);
    // The species comes back in the table's form, not as typed: " 12", a tab and the name become
    // "012 ジュウニ".
    EXPECT_EQ(hand.species, Sjis("012 ジュウニ"));

    // Without the line the file names no species and loads as before.
    const ListFileResult plain = ReadObservationFile(ObservationFileBytes(rows, nullptr), table);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.rows, rows);
    EXPECT_EQ(plain.species, "");

    // A species the table does not hold refuses the file, naming the line;
    // so does a wrong row after the species line, counted from the file's start.
    const ListFileResult unknown = ReadObservationFile(Sjis("013 ジュウサン\r\n") + rows[0], table);
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.rows.empty());
    EXPECT_EQ(ListFileErrorMessage("obs.txt", unknown),
              "obs.txtの1行目を読みこめません: 番号 13 のケルナドはいません");
    const ListFileResult misnamed = ReadObservationFile(Sjis("012 テスト\r\n") + rows[0], table);
    EXPECT_FALSE(misnamed.ok);
    // The number alone is not enough. Number 12 exists, but the file calls it テスト, so the message
    // gives the name the table has for it.
    EXPECT_EQ(misnamed.errorReason, "番号 12 のケルナドは「ジュウニ」です");
    const ListFileResult badRow = ReadObservationFile(Sjis("\r\n012 ジュウニ\r\n\r\n5 22\r\n"), table);
    EXPECT_FALSE(badRow.ok);
    EXPECT_EQ(badRow.errorLine, 4);
    // The species line itself was right, but a refused file gives back no part of what was read.
    EXPECT_TRUE(badRow.species.empty());
}

TEST(DefeatListFile, ReadsANumberAndTheNameOfThatSpecies) {
    const SpeciesTable table = DefeatTable();
    const struct {
        const char* what;
        std::string line;
        std::string row;
    } cases[] = {
        {"the list's own row", Sjis("001 テスト"), Sjis("001 テスト")},
        {"number without zeros", Sjis("1 テスト"), Sjis("001 テスト")},
        {"tab and extra blanks", Sjis("  2\t サンプル  "), Sjis("002 サンプル")},
        {"second record of a shared number", Sjis("7 ナナツメ"), Sjis("007 ナナツメ")},
        {"first record of a shared number", Sjis("007 ナナ"), Sjis("007 ナナ")},
    };
    // The row is the record's display name and not the line as typed, so "1 テスト" is stored as "001
    // テスト" and looks like a row the list made itself.
    for (const auto& c : cases) {
        const ListRowReading reading = ReadDefeatRow(c.line, table);
        ASSERT_TRUE(reading.ok) << c.what << ": " << reading.reason;
        EXPECT_EQ(reading.row, c.row) << c.what;
    }
}

TEST(DefeatListFile, RefusesRowsThatNameNoSpeciesOfTheTable) {
    const SpeciesTable table = DefeatTable();
    const struct {
        std::string line;
        const char* reason;
    } cases[] = {
        {Sjis("テスト"), "先頭の番号が数値ではありません"},
        {Sjis("-1 テスト"), "先頭の番号が数値ではありません"},
        {Sjis("001テスト"), "先頭の番号が数値ではありません"},
        {"001", "番号のあとに名前がありません"},
        {Sjis("001 テスト 3"), "名前のあとに余計な文字があります"},
        {Sjis("003 テスト"), "番号 3 のケルナドはいません"},
        {Sjis("256 テスト"), "番号 256 のケルナドはいません"}, // not the number 0 of the 8-bit OldNo
        {Sjis("99999999999 テスト"), "番号 99999999999 のケルナドはいません"},
        {Sjis("002 テスト"), "番号 2 のケルナドは「サンプル」です"},
        {Sjis("7 ナナツ"), "番号 7 のケルナドは「ナナ」です"},
        {"001 \x83\x65\x83\x58", "番号 1 のケルナドは「テスト」です"}, // テス: a name cut short
        {std::string(10000, '9') + Sjis(" テスト"), "番号 99999999999999999999… のケルナドはいません"},
        // Written in UTF-8: the name is the species' own, in the wrong code.
        {"002 サンプル", "ファイルがUTF-8で書かれています（Shift-JISのファイルのはずです）"},
        {"7 ナナツメ", "ファイルがUTF-8で書かれています（Shift-JISのファイルのはずです）"},
        {"002 テスト", "番号 2 のケルナドは「サンプル」です"},
    };
    // "7 ナナツ" fits neither record with the number 7, and the message names the first of them. A
    // name in UTF-8 gets the reason about the encoding only where it is the right name for its
    // number, as with "002 サンプル" and with ナナツメ, the second record of 7; "002 テスト" is wrong in
    // either code and gets the reason about the name.
    for (const auto& c : cases) {
        const ListRowReading reading = ReadDefeatRow(c.line, table);
        EXPECT_FALSE(reading.ok) << c.reason;
        EXPECT_EQ(reading.reason, c.reason) << c.reason;
    }
}

TEST(DefeatListFile, LoadedRowsAddUpAsRowsAddedByTheButton) {
    const SpeciesTable table = DefeatTable();
    const ListFileResult result =
        ReadDefeatListFile(Sjis("1 テスト\r\n002 サンプル\r\n001 テスト\r\n"), table);
    ASSERT_TRUE(result.ok);
    // Rows added by the button are taken to be the records' display names, so loaded rows have to
    // equal them byte for byte.
    const Rows byButton = {std::string(table.records[0].name()), std::string(table.records[1].name()),
                           std::string(table.records[0].name())};
    EXPECT_EQ(result.rows, byButton);
    // テスト twice and サンプル once: 2 × 50 + 120 = 220, 2 × 60 + 45 = 165, 2 × 70 + 65 = 205, then
    // special 2 × 90 + 110 = 290 and speed 2 × 80 + 30 = 190.
    EXPECT_EQ(SumKisoList(result.rows, table), (KisoTotals{220, 165, 205, 290, 190}));
    EXPECT_EQ(ListFileBytes(result.rows), Sjis("001 テスト\r\n002 サンプル\r\n001 テスト\r\n"));

    const ListFileResult refused = ReadDefeatListFile(Sjis("001 テスト\r\n003 テスト\r\n"), table);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.rows.empty());
    EXPECT_EQ(ListFileErrorMessage("倒す.txt", refused),
              "倒す.txtの2行目を読みこめません: 番号 3 のケルナドはいません");
}

// A name the data file allows may be all digits ("1 5 50 60 70 80 90 100 450
// 123" names species 1 "5"); the species line of its list must read back.
TEST(ObservationFile, TellsTheSpeciesLineFromARow) {
    SpeciesTable table;
    table.records = {NamedSpecies(1, "5", 50, 60, 70, 80, 90, 100),
                     NamedSpecies(12, "ジュウニ", 1, 2, 3, 4, 5, 6)};
    const std::string row = "  5  22  11  10  12  11  11  0  0  0  0  0";
    // The species line written here is "001 5", two plain numbers, which by its form could also be
    // the start of a row.
    const ListFileResult saved = ReadObservationFile(ObservationFileBytes({row}, &table.records[0]), table);
    ASSERT_TRUE(saved.ok) << saved.errorReason;
    EXPECT_EQ(saved.rows, Rows{row});
    EXPECT_EQ(saved.species, "001 5");

    const std::string bom = "\xEF\xBB\xBF";
    // For a first line of two numbers the table decides. Number 1 exists, so "001 5" is a species
    // line and "001 6" is one with a wrong name; number 3 does not, so "003 5" is taken as a row
    // with ten numbers missing. Longer lines of row items stay rows even with a mistyped or
    // missing item, so that the user hears what is wrong with the row.
    const struct {
        const char* what;
        std::string bytes;
        int line; // 0: read
        const char* reason;
        const char* species;
    } cases[] = {
        {"all-digit name, written by hand", " 1\t5\n" + row, 0, "", "001 5"},
        {"CR-only line ends", "001 5\r" + row + "\r", 0, "", "001 5"},
        // A number no species has: two numbers are a row cut short, as before.
        {"two numbers, no such species", "003 5\r\n" + row, 1, "数値が12個のはずが 2 個あります", ""},
        {"all-digit name of another species", "001 6\r\n" + row, 1, "番号 1 のケルナドは「5」です", ""},
        {"words after the name", Sjis("012 ジュウニ メモ\r\n") + row, 1,
         "名前のあとに余計な文字があります（ケルナドの行は「番号 名前」だけのはずです）", ""},
        {"a row mistyped is still a row", "5 x 11 10 12 11 11 0 0 0 0 0\r\n", 1,
         "数値のはずの項目が数値ではありません", ""},
        {"a row cut short is still a row", "5 22 11 10 12 11 11 0 0 0 0\r\n", 1,
         "数値が12個のはずが 11 個あります", ""},
        {"UTF-8 byte-order mark", bom + Sjis("012 ジュウニ\r\n") + row, 1,
         "ファイルの先頭にUTF-8のBOMがあります（Shift-JISのファイルのはずです）", ""},
        {"species line in UTF-8", "012 ジュウニ\r\n" + row, 1,
         "ファイルがUTF-8で書かれています（Shift-JISのファイルのはずです）", ""},
    };
    for (const auto& c : cases) {
        const ListFileResult result = ReadObservationFile(c.bytes, table);
        EXPECT_EQ(result.ok, c.line == 0) << c.what;
        EXPECT_EQ(result.errorLine, c.line) << c.what;
        EXPECT_EQ(result.errorReason, c.reason) << c.what;
        EXPECT_EQ(result.species, c.species) << c.what;
        EXPECT_EQ(result.rows, c.line == 0 ? Rows{row} : Rows{}) << c.what;
    }
}

// Some characters have two codes in code page 932; the list shows a name
// through Unicode, which gives back the other code for some of them.
TEST(DefeatListFile, ANameMatchesInEitherCodeOfItsCharacters) {
    SpeciesTable table = DefeatTable();
    // Number 2 gets one code of the character and the first record of number 7 the other, so that
    // the match is tried in both directions.
    table.records[1].setName("002 \xED\x40"); // 纊 in NEC's selection of IBM's extensions
    table.records[2].setName("007 \xFA\x5C"); // the same character in IBM's extensions
    const std::string throughUnicode = Cp932FromUtf8(Utf8FromCp932("\xED\x40"));
    // The cases below rely on \xFA\x5C being the code that comes back from Unicode. Should the
    // codec give another one, they would no longer test what they say, so the test stops here.
    ASSERT_EQ(throughUnicode, "\xFA\x5C");
    const struct {
        const char* what;
        std::string line;
        const char* row; // nullptr: refused
    } cases[] = {
        {"the table's own bytes", "002 \xED\x40", "002 \xED\x40"},
        {"the bytes back from Unicode", "002 \xFA\x5C", "002 \xED\x40"},
        {"the other code for a table in IBM's", "7 \xED\x40", "007 \xFA\x5C"},
        // Bytes that are no character match only themselves.
        {"a lone lead byte", "001 \x83", nullptr},
    };
    for (const auto& c : cases) {
        const ListRowReading reading = ReadDefeatRow(c.line, table);
        EXPECT_EQ(reading.ok, c.row != nullptr) << c.what;
        if (c.row) {
            // A match in the other code still stores the table's bytes: the line "002 \xFA\x5C"
            // gives the row "002 \xED\x40". That keeps loaded rows equal to the record's own name.
            EXPECT_EQ(reading.row, c.row) << c.what;
        }
    }
    table.records[0].setName("001 \x81");
    EXPECT_TRUE(ReadDefeatRow("1 \x81", table).ok);
    EXPECT_FALSE(ReadDefeatRow("1 \x82", table).ok); // both decode to U+FFFD, but differ
}

// Saving reads the whole file back as loading will and writes what loading gives.
TEST(ListFileSave, WritesOnlyAFileThatLoadsAsTheList) {
    SpeciesTable table = DefeatTable();
    // The fifth record, index 4, which withSpecies writes as the first line. Its name is a digit,
    // so each list saved with it also has to get "009 5" told from a row.
    table.records.push_back(NamedSpecies(9, "5", 1, 1, 1, 1, 1, 1));
    table.records[1].setName("002 \xED\x40");
    const std::string row = "  5  22  11  10  12  11  11  0  0  0  0  0";
    // Writer and loader are passed in as functions, so that one PrepareListFileSave serves both
    // kinds of list. The lambdas supply the table, which the loader's signature has no place for.
    const ListFileLoader observations = [&table](std::string_view bytes) {
        return ReadObservationFile(bytes, table);
    };
    const ListFileLoader defeats = [&table](std::string_view bytes) {
        return ReadDefeatListFile(bytes, table);
    };
    const ListFileWriter withSpecies = [&table](const Rows& rows) {
        return ObservationFileBytes(rows, &table.records[4]);
    };

    const ListFileSave digitName = PrepareListFileSave({row, row}, withSpecies, observations);
    ASSERT_TRUE(digitName.ok) << digitName.errorReason;
    // The bytes are the complete file, species line included, though only the two rows were passed
    // in.
    EXPECT_EQ(digitName.bytes, "009 5\r\n" + row + "\r\n" + row + "\r\n");

    // The row shown through Unicode is saved in the table's own bytes.
    const ListFileSave twoCodes =
        PrepareListFileSave({"002 \xFA\x5C", Sjis("001 テスト")}, ListFileBytes, defeats);
    ASSERT_TRUE(twoCodes.ok) << twoCodes.errorReason;
    EXPECT_EQ(twoCodes.bytes, "002 \xED\x40\r\n" + Sjis("001 テスト\r\n"));

    const struct {
        const char* what;
        Rows rows;
        ListFileWriter write;
        ListFileLoader read;
        int row;
        std::string reason;
    } refused[] = {
        {"a row after the species line, counted in the list",
         {row, "5 22"},
         withSpecies,
         observations,
         2,
         "数値が12個のはずが 2 個あります"},
        {"a defeat row",
         {Sjis("001 テスト"), Sjis("003 テスト")},
         ListFileBytes,
         defeats,
         2,
         "番号 3 のケルナドはいません"},
        {"a blank row", {row, "  ", row}, withSpecies, observations, 2, "空の行です"},
        {"a line end inside a row",
         {row, row + "\r\n" + row},
         ListFileBytes,
         observations,
         2,
         "行の中に改行があります"},
        {"too large", Rows(ListFileMaxBytes / 40, row), ListFileBytes, observations, 0,
         "ファイルが1 MiBを超えています"},
    };
    // That the bytes load is not enough. A blank row is skipped on loading, so three rows would
    // come back as two, and a line end inside a row splits it, so two rows would come back as
    // three. Both have to be refused, or the saved file would hold another list than the one
    // shown.
    for (const auto& c : refused) {
        // In the last case each row is good by itself. A row takes 42 characters and its line end
        // two, so a fortieth of the limit in rows, at 44 bytes each, comes to about a tenth over
        // it.
        const ListFileSave save = PrepareListFileSave(c.rows, c.write, c.read);
        EXPECT_FALSE(save.ok) << c.what;
        // A refused save leaves no bytes that a caller could write by mistake.
        EXPECT_TRUE(save.bytes.empty()) << c.what;
        EXPECT_EQ(save.errorRow, c.row) << c.what;
        EXPECT_EQ(save.errorReason, c.reason) << c.what;
    }
}

TEST(ListFile, TellsUtf8TextFromShiftJis) {
    // beyondAscii asks for well-formed UTF-8 with at least one character outside ASCII;
    // notShiftJis asks besides that the bytes make no sense as Shift-JIS. Only the second is
    // grounds for blaming the encoding without looking at a table. サンプル in UTF-8 passes the first
    // but not the second, which is why ReadDefeatRow has to compare such a name with the species.
    const struct {
        std::string text;
        bool beyondAscii;
        bool notShiftJis;
    } cases[] = {
        {"5 22 11", false, false},
        {"データ", true, true},
        {"002 サンプル", true, false}, // UTF-8, and Shift-JIS text too: a name is told by the table

        {Sjis("002 サンプル"), false, false},
        {"\xC3\xA9", true, false},      // é in UTF-8, but ﾃｩ in Shift-JIS: nothing to tell
        {"\xC0\x80", false, false},     // overlong
        {"\xED\xA0\x80", false, false}, // a surrogate
        {"\xE3\x83", false, false},     // cut short
    };
    // Plain ASCII is false for both, as its bytes are the same in either code. The malformed
    // sequences are false too: bytes that are not UTF-8 cannot show that a file was written in it.
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8BeyondAscii(c.text), c.beyondAscii) << c.text;
        EXPECT_EQ(IsUtf8NotShiftJis(c.text), c.notShiftJis) << c.text;
    }
}

} // namespace
