#include "core/roster/creature.h"
#include "core/roster/creature_record.h"
#include "core/search/observation.h"
#include "core/text/sjis_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvale;

namespace {

std::string Row(Observation e) {
    return FormatObservationRow(e);
}

// A creature with every field in use: Japanese names, a memo of the
// characters the record escapes, a row with base points gained, defeats of
// full-width and half-width names.
Creature Sample() {
    Creature c;
    c.id = "a1";
    // Species and defeats are held in code page 932, name and memo in UTF-8. The record is UTF-8
    // throughout, so writing converts the first two and reading has to convert them back.
    c.species = Cp932FromUtf8("012 データ");
    c.name = "ぴか";
    // Holds a tab, a backslash followed by the letter n, a line feed and a carriage return. The
    // backslash before the n is the trap: written without an escape of its own it would read back
    // as a line feed.
    c.memo = "1行目\t2\\n\n2行目\r";
    c.created = 1000;
    c.changed = 2000;
    // The last group of the first row is all zero and is left out of the text, so that row has 12
    // numbers (1 + 6 + 5). The second row has one that isn't zero and is written with 17.
    c.observations = {Row({5, {20, 11, 12, 13, 14, 15}, {0, 0, 1, 0, 0}, {}}),
                      Row({30, {120, 80, 70, 60, 50, 90}, {10, 0, 0, 0, 2}, {1, 0, 65535, 0, 3}})};
    c.defeats = {Cp932FromUtf8("001 スライム"), Cp932FromUtf8("255 ｹﾙﾅﾄﾞ")};
    // In the order of the record's last four lines: checked, candidates, word, next level.
    c.outlook = {true, 1, 0xA5F0, 12};
    return c;
}

// The sample as version 1 writes it: a record kept today must read the same
// in every later version.
const std::string SampleText =
    "KORVALE-CREATURE\t1\n"
    "id\ta1\n"
    "species\t012 データ\n"
    "name\tぴか\n"
    "memo\t1行目\\t2\\\\n\\n2行目\\r\n"
    "created\t1000\n"
    "changed\t2000\n"
    "observation\t  5  20  11  12  13  14  15  0  0  1  0  0\n"
    "observation\t 30 120  80  70  60  50  90 10  0  0  0  2     1     0 65535     0     3\n"
    "defeat\t001 スライム\n"
    "defeat\t255 ｹﾙﾅﾄﾞ\n"
    "checked\t1\n"
    "candidates\t1\n"
    "word\tA5F0\n"
    "nextLevel\t12\n";

// `created` is fixed at 1, so `changed` must be at least 1 for the record to be readable, unless
// the caller lowers `created` as well.
Creature Plain(std::string id, std::int64_t changed) {
    Creature c;
    c.id = std::move(id);
    c.created = 1;
    c.changed = changed;
    return c;
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A pattern that isn't there fails the test by name. Without this the case would go on with
    // unchanged, readable text. The text then comes back as it was, because std::string::replace
    // throws for a position of npos.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Keeps the order, so that a comparison also checks where each creature was placed.
std::vector<std::string> Ids(const std::vector<Creature>& creatures) {
    std::vector<std::string> ids;
    for (const Creature& c : creatures)
        ids.push_back(c.id);
    return ids;
}

TEST(CreatureRecord, WritesTheFormatAndReadsItBack) {
    // The writer is held against the fixed text before anything is read back: a writer and a
    // reader changed in the same way would still agree with each other, and only the literal
    // catches that.
    EXPECT_EQ(CreatureRecordText(Sample()), SampleText);
    const CreatureRecordRead read = ReadCreatureRecord(SampleText);
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(read.creature, Sample());
}

TEST(CreatureRecord, RoundTripsEdgeCreatures) {
    Creature bare = Plain("x", 0); // no species, rows, word or next level
    // Plain sets 1 here, which would be later than a `changed` of 0, and the reader refuses such a
    // record.
    bare.created = 0;
    Creature full = Sample();
    // The longest id allowed; one of 65 is refused in the table of bad records.
    full.id = std::string(64, 'Z');
    full.name = "";
    // A hundred characters of three bytes each, 300 bytes in UTF-8. The limit of 100 counts
    // characters, so a check by bytes would wrongly refuse this name.
    for (int i = 0; i < 100; ++i)
        full.name += "名";
    // 1999 backslashes and a tab make 2000 characters, the limit, but 4000 once each is escaped.
    // The limit holds for the memo itself, not for its escaped form.
    full.memo = std::string(1999, '\\') + "\t";
    // The last time that fits into 64 bits; one more is refused. Equal times are allowed, only a
    // change before the creation is not.
    full.created = full.changed = INT64_MAX;
    // The upper ends of candidates (4294967295) and next level (100), with a word of zero that
    // still has to be written as four digits.
    full.outlook = {false, UINT32_MAX, 0x0000, 100};
    Creature lowWord = Sample();
    // The leading zeros must survive, since the reader takes four hex digits and nothing shorter
    // or longer.
    lowWord.outlook.word = 0x00af;
    for (const Creature& c : {bare, full, lowWord}) {
        const CreatureRecordRead read = ReadCreatureRecord(CreatureRecordText(c));
        ASSERT_TRUE(read.ok) << read.reason;
        EXPECT_EQ(read.creature, c) << CreatureRecordText(c);
    }
}

TEST(CreatureRecord, ReadsHandTypedRowsAsTheListWritesThem) {
    // The typed row has loose blanks, an escaped tab and all 17 numbers. The \\t is a backslash
    // and a t in the file and becomes a tab when read; a raw tab would be refused. Formatting the
    // row anew sets the columns and drops the five zeros at the end, so the result equals the
    // sample.
    const CreatureRecordRead read =
        ReadCreatureRecord(Replaced(SampleText, "observation\t  5  20  11  12  13  14  15  0  0  1  0  0",
                                    "observation\t5 20\\t11 12 13 14 15 0 0 1 0 0 0 0 0 0 0"));
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(read.creature, Sample());
}

TEST(CreatureRecord, TakesCrLfAndAnEndWithoutLineEnd) {
    std::string crlf;
    for (char c : SampleText)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // CRLF line ends, a last line without its line feed, and two empty lines after the record.
    // Empty lines may follow the last field, but one with more text behind it is refused.
    for (const std::string& text : {crlf, SampleText.substr(0, SampleText.size() - 1), SampleText + "\n\n"}) {
        const CreatureRecordRead read = ReadCreatureRecord(text);
        ASSERT_TRUE(read.ok) << read.reason;
        EXPECT_EQ(read.creature, Sample());
    }
}

TEST(CreatureRecord, RefusesWhatItCannotReadNamingTheLine) {
    const struct {
        const char* what;
        // Limits are measured in different units. A name counts characters, while a defeat's name
        // counts bytes of code page 932: スライムスラ is six characters of two bytes each, 12 where 11
        // are allowed.
        std::string text;
        // Starts with a line number where one line is to blame. An empty text, one over 64 MiB and
        // a missing field have no such line and give the reason alone.
        std::string reason;
    } cases[] = {
        {"empty", "", "記録が空です"},
        {"over 64 MiB", SampleText + std::string(64 << 20, '\n'), "記録が64 MiBを超えています"},
        {"another text", "hello\n", "1 行目: KORVALEのケルナドの記録ではありません"},
        {"the transfer file's head", "KORVALE-CREATURES\t1\n",
         "1 行目: KORVALEのケルナドの記録ではありません"},
        {"version 0", Replaced(SampleText, "CREATURE\t1", "CREATURE\t0"), "1 行目: 記録の版が読めません"},
        {"version not a number", Replaced(SampleText, "CREATURE\t1", "CREATURE\tv1"),
         "1 行目: 記録の版が読めません"},
        {"no tab", Replaced(SampleText, "name\tぴか", "name ぴか"), "4 行目: 項目名のあとにタブがありません"},
        {"unknown key", SampleText + "colour\tred\n", "16 行目: 知らない項目「colour」があります"},
        {"unknown long key", SampleText + std::string(30, 'k') + "\t1\n", "16 行目: 知らない項目があります"},
        {"a key twice", SampleText + "id\tb2\n", "16 行目: 「id」が二度あります"},
        {"raw tab in a value", Replaced(SampleText, "name\tぴか", "name\tぴ\tか"),
         "4 行目: 値の中にタブがあります"},
        {"unknown escape", Replaced(SampleText, "name\tぴか", "name\tぴ\\xか"),
         "4 行目: 「\\」のあとが \\\\ \\t \\n \\r のどれでもありません"},
        {"backslash at the end", Replaced(SampleText, "name\tぴか", "name\tぴか\\"),
         "4 行目: 「\\」のあとが \\\\ \\t \\n \\r のどれでもありません"},
        {"empty id", Replaced(SampleText, "id\ta1", "id\t"),
         "2 行目: idは1～64文字の英数字と「-」「_」のはずです"},
        {"id with a slash", Replaced(SampleText, "id\ta1", "id\ta/1"),
         "2 行目: idは1～64文字の英数字と「-」「_」のはずです"},
        {"id of 65", Replaced(SampleText, "id\ta1", "id\t" + std::string(65, 'a')),
         "2 行目: idは1～64文字の英数字と「-」「_」のはずです"},
        {"name of 101", Replaced(SampleText, "name\tぴか", "name\t" + std::string(101, 'n')),
         "4 行目: 名前が100文字を超えています"},
        {"name not UTF-8", Replaced(SampleText, "name\tぴか", "name\t\x83\x73"),
         "4 行目: 名前が正しいUTF-8の文字ではありません"},
        {"name with NUL", Replaced(SampleText, "name\tぴか", std::string("name\tぴ\0か", 11)),
         "4 行目: 名前が正しいUTF-8の文字ではありません"},
        {"memo of 2001", Replaced(SampleText, "memo\t1行目", "memo\t" + std::string(2001, 'm')),
         "5 行目: メモが2000文字を超えています"},
        {"negative time", Replaced(SampleText, "created\t1000", "created\t-1"),
         "6 行目: 時刻が0以上の整数ではありません"},
        {"leading zero", Replaced(SampleText, "created\t1000", "created\t01000"),
         "6 行目: 時刻が0以上の整数ではありません"},
        {"time past 64 bits", Replaced(SampleText, "changed\t2000", "changed\t9223372036854775808"),
         "7 行目: 時刻が0以上の整数ではありません"},
        {"changed before created", Replaced(SampleText, "changed\t2000", "changed\t999"),
         "7 行目: 変更した時刻が作った時刻より前です"},
        {"row of 11 numbers", Replaced(SampleText, "  0  0  1  0  0\n", "  0  0  1  0\n"),
         "8 行目: 数値が12個のはずが 11 個あります"},
        {"row without end", Replaced(SampleText, "observation\t ", "observation\t" + std::string(1000, ' ')),
         "8 行目: 観察の行が長すぎます"},
        {"level 0", Replaced(SampleText, "observation\t  5", "observation\t  0"),
         "8 行目: レベル 0 は1～100の範囲外です"},
        {"defeat of two digits", Replaced(SampleText, "defeat\t001", "defeat\t01"),
         "10 行目: ケルナドは「012 ナマエ」のように3桁の番号、空白ひとつ、名前のはずです"},
        {"defeat of two blanks", Replaced(SampleText, "defeat\t001 ", "defeat\t001  "),
         "10 行目: ケルナドは「012 ナマエ」のように3桁の番号、空白ひとつ、名前のはずです"},
        {"defeat without name", Replaced(SampleText, "defeat\t001 スライム", "defeat\t001 "),
         "10 行目: ケルナドは「012 ナマエ」のように3桁の番号、空白ひとつ、名前のはずです"},
        {"defeat name with a blank", Replaced(SampleText, "スライム", "スラ イム"),
         "10 行目: ケルナドは「012 ナマエ」のように3桁の番号、空白ひとつ、名前のはずです"},
        {"defeat number 256", Replaced(SampleText, "defeat\t255", "defeat\t256"),
         "11 行目: ケルナドの番号 256 は0～255の範囲外です"},
        {"defeat name of 12 bytes", Replaced(SampleText, "スライム", "スライムスラ"),
         "10 行目: ケルナドの名前がShift-JISで11バイトを超えています"},
        {"defeat name beyond code page 932", Replaced(SampleText, "スライム", "😀"),
         "10 行目: ケルナドの名前にShift-JISで書けない文字があります"},
        {"defeat name of a replacement character", Replaced(SampleText, "スライム", "\xEF\xBF\xBD"),
         "10 行目: ケルナドの名前にShift-JISで書けない文字があります"},
        {"species of no number", Replaced(SampleText, "species\t012", "species\tx12"),
         "3 行目: ケルナドは「012 ナマエ」のように3桁の番号、空白ひとつ、名前のはずです"},
        {"checked 2", Replaced(SampleText, "checked\t1", "checked\t2"), "12 行目: checkedは0か1のはずです"},
        {"candidates past 32 bits", Replaced(SampleText, "candidates\t1", "candidates\t4294967296"),
         "13 行目: 候補の数が0～4294967295の整数ではありません"},
        {"word of 5 digits", Replaced(SampleText, "word\tA5F0", "word\tA5F00"),
         "14 行目: wordは16進数4桁のはずです"},
        {"word not hex", Replaced(SampleText, "word\tA5F0", "word\tA5G0"),
         "14 行目: wordは16進数4桁のはずです"},
        {"next level 0", Replaced(SampleText, "nextLevel\t12", "nextLevel\t0"),
         "15 行目: nextLevelは1～100の整数のはずです"},
        {"next level 101", Replaced(SampleText, "nextLevel\t12", "nextLevel\t101"),
         "15 行目: nextLevelは1～100の整数のはずです"},
        {"a field missing", Replaced(SampleText, "created\t1000\n", ""), "「created」の行がありません"},
        {"a second record after an empty line", SampleText + "\n" + SampleText,
         "16 行目: 記録の中に空の行があります"},
        {"an empty line inside", Replaced(SampleText, "checked", "\nchecked"),
         "12 行目: 記録の中に空の行があります"},
    };
    for (const auto& c : cases) {
        const CreatureRecordRead read = ReadCreatureRecord(c.text);
        EXPECT_FALSE(read.ok) << c.what;
        // This flag is kept for a head whose version is above 1, so that a caller can tell a newer
        // program's record from a broken one. Version 0 and "v1" count as broken.
        EXPECT_FALSE(read.newerVersion) << c.what;
        EXPECT_EQ(read.reason, c.reason) << c.what;
        EXPECT_EQ(read.creature, Creature{}) << c.what;
    }
}

TEST(CreatureRecord, RowLimits) {
    const std::string text = CreatureRecordText(Plain("a", 1)); // 9 lines
    const std::string observation = "observation\t  1   1   1   1   1   1   1  0  0  0  0  0\n";
    const std::string defeat = "defeat\t001 A\n";
    std::string observations, defeats;
    for (std::size_t i = 0; i < CreatureMaxObservations; ++i)
        observations += observation;
    for (std::size_t i = 0; i < CreatureMaxDefeats; ++i)
        defeats += defeat;
    const CreatureRecordRead full = ReadCreatureRecord(text + observations + defeats);
    ASSERT_TRUE(full.ok) << full.reason;
    EXPECT_EQ(full.creature.observations.size(), CreatureMaxObservations);
    EXPECT_EQ(full.creature.defeats.size(), CreatureMaxDefeats);

    EXPECT_EQ(ReadCreatureRecord(text + observations + observation).reason,
              std::to_string(CreatureMaxObservations + 10) + " 行目: 観察が" +
                  std::to_string(CreatureMaxObservations) + "行を超えています");
    EXPECT_EQ(ReadCreatureRecord(text + defeats + defeat).reason,
              std::to_string(CreatureMaxDefeats + 10) + " 行目: 倒したケルナドが" +
                  std::to_string(CreatureMaxDefeats) + "行を超えています");
}

TEST(CreatureRecord, NewerVersionIsRefusedAsSuch) {
    // The second number is larger than a signed 64-bit integer can hold. It must still count as
    // newer, not as unreadable.
    for (const std::string version : {"2", "12345678901234567890"}) {
        // The key `colour` is unknown to version 1. The version has to be judged first, or a field
        // added later would hide the real reason behind a complaint about that key.
        const CreatureRecordRead read =
            ReadCreatureRecord(Replaced(SampleText, "CREATURE\t1", "CREATURE\t" + version) + "colour\tred\n");
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.newerVersion) << version;
        // rfind from position 0 asks whether the reason starts this way; what follows is left
        // open.
        EXPECT_EQ(read.reason.rfind("1 行目: 新しいKORVALEで書かれた記録です", 0), 0u) << read.reason;
    }
}

TEST(Creature, LatestLevelIsTheHighestRow) {
    Creature c;
    EXPECT_EQ(LatestLevel(c), std::nullopt);
    // The highest level stands third of four and a 9 comes after it, so taking the first or the
    // last row would give a wrong answer.
    c.observations = {Row({40, {1, 1, 1, 1, 1, 1}, {}, {}}), Row({7, {1, 1, 1, 1, 1, 1}, {}, {}}),
                      Row({100, {1, 1, 1, 1, 1, 1}, {}, {1, 2, 3, 4, 5}}),
                      Row({9, {1, 1, 1, 1, 1, 1}, {}, {}})};
    EXPECT_EQ(LatestLevel(c), 100);
}

// --- the merge -----------------------------------------------------------------------

TEST(Merge, TheLaterChangeWinsWhicheverSideItIsOn) {
    Creature older = Sample(), newer = Sample();
    newer.name = "新しい";
    newer.changed = older.changed + 1;
    // LaterOf returns one of its two arguments by reference, so the address tells which was
    // chosen. The result is good only as long as that argument lives.
    EXPECT_EQ(&LaterOf(older, newer), &newer);
    EXPECT_EQ(&LaterOf(newer, older), &newer);

    const Merged updated = MergeCreatures({older}, {newer});
    EXPECT_EQ(updated.creatures, std::vector<Creature>{newer});
    // The counts are, in order, new, updated, left as they were, and refused.
    EXPECT_EQ(updated.count, (ImportCount{0, 1, 0, 0}));
    const Merged kept = MergeCreatures({newer}, {older});
    EXPECT_EQ(kept.creatures, std::vector<Creature>{newer});
    EXPECT_EQ(kept.count, (ImportCount{0, 0, 1, 0}));
    // An equal copy counts as left alone, not as updated, so importing the same file again reports
    // no change.
    const Merged same = MergeCreatures({older}, {older});
    EXPECT_EQ(same.count, (ImportCount{0, 0, 1, 0}));
}

TEST(Merge, AtTheSameTimeBothSidesSettleOnOne) {
    Creature a = Sample(), b = Sample();
    b.memo = "別のメモ";
    // The times are equal, so something in the creatures themselves must decide. If the order of
    // the arguments did, two devices importing from each other would just swap their copies.
    const Creature& chosen = LaterOf(a, b);
    EXPECT_EQ(LaterOf(b, a), chosen);
    // Makes sure that the two creatures really differ; the line above would prove nothing
    // otherwise.
    EXPECT_NE(chosen, (&chosen == &a ? b : a));
    // Two devices that each import the other's file end up alike.
    const Merged here = MergeCreatures({a}, {b});
    const Merged there = MergeCreatures({b}, {a});
    EXPECT_EQ(here.creatures, there.creatures);
    EXPECT_EQ(here.creatures, std::vector<Creature>{chosen});
    // The device that already holds the chosen copy leaves it alone and the other one updates, so
    // the sum is 1 whichever of the two wins.
    EXPECT_EQ(here.count.updated + there.count.updated, 1);
}

TEST(Merge, KeepsTheRosterOrderAndCountsEachIdOnce) {
    const Creature x1 = Plain("x", 5), x2 = Plain("x", 9), y = Plain("y", 1), z = Plain("z", 3);
    const Creature zOld = Plain("z", 2), w = Plain("w", 4);
    // The file holds x twice (the later one last) and y, z.
    const Merged merged = MergeCreatures({w, zOld}, {x1, y, x2, z, z});
    // w and z keep their places in the roster. New creatures follow in the order in which the file
    // first names them: x comes before y, although the copy of x that wins stands after y.
    EXPECT_EQ(Ids(merged.creatures), (std::vector<std::string>{"w", "z", "x", "y"}));
    EXPECT_EQ(merged.creatures[1], z);
    EXPECT_EQ(merged.creatures[2], x2);
    // Five records hold three ids. x and y are new, z counts as one update although it comes
    // twice, and w isn't in the file and so isn't counted.
    EXPECT_EQ(merged.count, (ImportCount{2, 1, 0, 0}));
    // The earlier copy last in the file changes nothing.
    EXPECT_EQ(MergeCreatures({}, {x2, x1}).creatures, std::vector<Creature>{x2});
    // Nothing to import.
    EXPECT_EQ(MergeCreatures({w}, {}).count, ImportCount{});
}

// --- the transfer file -------------------------------------------------------------

TEST(TransferFile, RoundTripsEveryCreature) {
    Creature second = Plain("b-2", 7);
    // A line feed in the name must be escaped here too, or it would break the record in two.
    second.name = "名\n前";
    const std::vector<Creature> creatures = {Sample(), second, Plain("c_3", 8)};
    const std::string text = TransferFileText(creatures);
    // The file's head, an empty line, and then the record in the same form as it has alone.
    EXPECT_EQ(text.rfind("KORVALE-CREATURES\t1\n\nKORVALE-CREATURE\t1\nid\ta1\n", 0), 0u);
    // The empty line between two records is what parts them, which is why one inside a record is
    // refused.
    EXPECT_NE(text.find("candidates\t1\nword\tA5F0\nnextLevel\t12\n\nKORVALE-CREATURE\t1\nid\tb-2\n"),
              std::string::npos);

    // A UTF-8 byte order mark, combined with CRLF line ends, as some Windows editors save text.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The inner call turns the empty line after the head into three; the outer one adds a line
    // that holds just a carriage return before the second record.
    const std::string loose = Replaced(Replaced(text, "\n\n", "\n\n\n\n"), "\nKORVALE-CREATURE\t1\nid\tb-2",
                                       "\n\r\nKORVALE-CREATURE\t1\nid\tb-2");
    for (const std::string& file : {text, crlf, "\n\n" + loose}) {
        const TransferRead read = ReadTransferFile(file);
        ASSERT_TRUE(read.ok) << read.reason;
        EXPECT_EQ(read.creatures, creatures);
        EXPECT_EQ(read.refused, std::vector<std::string>{});
    }
    // The head alone is a good file with no creatures in it, not an error.
    const TransferRead none = ReadTransferFile(TransferFileText({}));
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.creatures.empty());
}

TEST(TransferFile, ReadsPastABadRecordAndNamesIt) {
    // Each plain record is 9 lines: records start at lines 3, 13 and 23.
    std::string text = TransferFileText({Plain("a", 111), Plain("b", 222), Plain("c", 333)});
    text = Replaced(text, "changed\t222", "changed\tsoon") + "\nhello\n";
    const TransferRead read = ReadTransferFile(text);
    // `ok` speaks of the file as a whole: a record that can't be read leaves it true and is listed
    // in `refused` instead.
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(Ids(read.creatures), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(read.refused,
              (std::vector<std::string>{"2 件目: 19 行目: 時刻が0以上の整数ではありません",
                                        "4 件目: 33 行目: KORVALEのケルナドの記録ではありません"}));
}

TEST(TransferFile, TakesOneRecordAlone) {
    // A record without the file's head is taken as a file of one.
    const TransferRead read = ReadTransferFile("\xEF\xBB\xBF" + SampleText);
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(read.creatures, std::vector<Creature>{Sample()});
}

TEST(TransferFile, RefusesWhatIsNoTransferFile) {
    // These faults refuse the whole file. "hello" before the head is one of them, while the same
    // word after the records costs only its own block, as ReadsPastABadRecordAndNamesIt shows.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "KORVALEの手持ちのケルナドのファイルではありません"},
        {"hello\n" + TransferFileText({Sample()}), "KORVALEの手持ちのケルナドのファイルではありません"},
        {"KORVALE-CREATURES 1\n", "KORVALEの手持ちのケルナドのファイルではありません"},
        {"KORVALE-CREATURES\t2\n\n" + SampleText,
         "新しいKORVALEで書かれたファイルです。KORVALEを新しくしてください"},
        {"KORVALE-CREATURES\tone\n", "ファイルの版が読めません"},
        {TransferFileText({}) + std::string(64 << 20, '\n'), "ファイルが64 MiBを超えています"},
    };
    for (const auto& c : cases) {
        const TransferRead read = ReadTransferFile(c.text);
        // Cut to 40 bytes, because one of the texts is over 64 MiB and would flood the output.
        EXPECT_FALSE(read.ok) << c.text.substr(0, 40);
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_TRUE(read.creatures.empty());
        EXPECT_TRUE(read.refused.empty());
    }
}

// --- sharing -------------------------------------------------------------------------

TEST(Share, ALinkCarriesTheShareText) {
    const Creature c = Sample();
    const std::string share = CreatureShareText(c);
    EXPECT_EQ(share, TransferFileText({c}));
    const std::string fragment = CreatureLinkFragment(c);
    ASSERT_EQ(fragment.rfind("creature=", 0), 0u);
    // The 64 characters of base64url, which need no escaping in a link. The search starts at 9,
    // the length of "creature=", since the equals sign there isn't one of them and the encoded
    // part must have no padding.
    EXPECT_EQ(
        fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 9),
        std::string::npos);
    const std::string bare = fragment.substr(9);
    // The text of a link may come with or without the # and with or without the prefix, and all
    // four forms must give the same.
    for (const std::string& f : {fragment, "#" + fragment, bare, "#" + bare})
        EXPECT_EQ(ShareTextOfLinkFragment(f), share) << f;
    EXPECT_EQ(ReadTransferFile(ShareTextOfLinkFragment(fragment)).creatures, std::vector<Creature>{c});

    // Every length of the last group of the encoding.
    for (const std::string memo : {"", "a", "ab"}) {
        Creature m = Plain("m", 1);
        // Base64 makes four characters of three bytes. Memos of 0, 1 and 2 bytes take the text's
        // length through all three remainders, so the last group has its full four characters
        // once, and three or two the other times.
        m.memo = memo;
        EXPECT_EQ(ShareTextOfLinkFragment(CreatureLinkFragment(m)), CreatureShareText(m)) << memo;
    }
}

TEST(Share, AnythingElseGivesNothing) {
    const std::string fragment = CreatureLinkFragment(Sample());
    std::string lowBitsSet = fragment;
    // The last character of an unpadded encoding can carry bits that belong to no byte, and '_'
    // stands for 63, with all six bits set. '-' is used only where '_' is there already, so that
    // the text surely changes.
    lowBitsSet.back() = lowBitsSet.back() == '_' ? '-' : '_';
    const std::string cases[] = {
        "",
        "#",
        "creature=",
        "#creature=",
        "#help",
        "#creature=a",
        "#creature=!!!!",
        "#creature=S09SVkFMRS1DUkVBVFVSRVMJMQo=", // standard padding
        "#creature=S09SVkFMRS1DUkVBVFVSRVMJMQo+", // standard alphabet
        "#creature=aGVsbG8",                      // "hello": decodes, but no creature
        fragment + "A",                           // a cut that leaves one character
        lowBitsSet,
    };
    // Nothing says why a link was refused: the empty text is the only sign. That holds for text
    // that doesn't decode and for text that decodes to something other than a creature.
    for (const std::string& f : cases)
        EXPECT_EQ(ShareTextOfLinkFragment(f), "") << f;
}

// --- the report ----------------------------------------------------------------------

TEST(ImportReport, SaysWhatTheImportDid) {
    const std::vector<std::string> refused = {"2 件目: 19 行目: 時刻が0以上の整数ではありません"};
    const struct {
        // The leading number is the sum of new, updated and left alone: {1, 1, 1, 0} gives 3.
        // Parts that are zero are left out of the sentence.
        ImportCount count;
        // Added below the summary as they stand, after a line with their number. If nothing was
        // read but something was refused, the first sentence reports a failure instead; if there
        // was neither, it says that the file held no creature.
        std::vector<std::string> refused;
        std::string text;
    } cases[] = {
        {{2, 1, 0, 0}, {}, "3 匹を読みこみました（新しく 2 匹、更新 1 匹）"},
        {{2, 0, 0, 0}, {}, "2 匹を読みこみました（新しく 2 匹）"},
        {{0, 1, 0, 0}, {}, "1 匹を読みこみました（更新 1 匹）"},
        {{1, 1, 1, 0},
         {},
         "3 匹を読みこみました（新しく 1 匹、更新 1 匹）、1 匹はこちらのほうが新しいか同じためそのままです"},
        {{0, 0, 4, 0}, {}, "4 匹を読みこみました、4 匹はこちらのほうが新しいか同じためそのままです"},
        {{1, 0, 0, 1},
         refused,
         "1 匹を読みこみました（新しく 1 匹）\n読めない記録が 1 件あります\n2 件目: 19 行目: "
         "時刻が0以上の整数ではありません"},
        {{0, 0, 0, 1}, refused, "ケルナドを読みこめませんでした\n読めない記録が 1 件あります\n" + refused[0]},
        {{}, {}, "ファイルにケルナドがありませんでした"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportReportText(c.count, c.refused), c.text);
}

} // namespace
