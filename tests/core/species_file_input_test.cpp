// The data file as it comes from the disk: read in pieces, a failed read, a
// file far too large, and names that are not plain files.

#include "core/catalogue/species_table.h"
#include "fuzz/fuzz_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using korvale::ByteSource;
using korvale::LoadSpeciesFile;
using korvale::ReadSpeciesFile;
using korvale::SpeciesFileMaxBytes;
using korvale::SpeciesFileResult;

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i % 256) + " 1 50 60 70 80 90 100 450 N" + std::to_string(i) + "\r\n";
    return text;
}

// Hands out the bytes `piece` at a time; fails once `failAt` bytes were handed out.
using korvale::fuzz::PieceSource;

// An endless file made of one byte repeated; counts what was taken from it.
class EndlessSource : public ByteSource {
  public:
    explicit EndlessSource(std::function<char(std::size_t)> byteAt) : byteAt_(std::move(byteAt)) {}
    long Read(char* buffer, std::size_t size) override {
        for (std::size_t i = 0; i < size; ++i)
            buffer[i] = byteAt_(taken + i);
        taken += size;
        return static_cast<long>(size);
    }
    std::size_t taken = 0;

  private:
    std::function<char(std::size_t)> byteAt_;
};

void ExpectSame(const SpeciesFileResult& a, const SpeciesFileResult& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.unreadable, b.unreadable);
    EXPECT_EQ(a.errorLine, b.errorLine);
    EXPECT_EQ(a.errorReason, b.errorReason);
    ASSERT_EQ(a.table.SpeciesCount(), b.table.SpeciesCount());
    for (int i = 0; i < a.table.SpeciesCount(); ++i)
        EXPECT_EQ(a.table.records[i].name(), b.table.records[i].name());
}

} // namespace

TEST(SpeciesFileInput, PiecesOfAnySizeReadAsTheWholeFile) {
    const std::string files[] = {
        Lines(250),
        Lines(3) + "4 1 5\r\r0 60 70 80 90 100 450 AB\x1A junk",
        Lines(2) + "3 1 x 2 2 2 2 2 2 B\n",
        Lines(1) + "2 1 1 1 1 1 1 1 1 ABCDEFGHIJKLMNOP\n",
        Lines(501),
        Lines(1) + "2 1 50 60",
    };
    for (const std::string& bytes : files) {
        const SpeciesFileResult whole = ReadSpeciesFile(bytes);
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}}) {
            SCOPED_TRACE(piece);
            PieceSource source(bytes, piece);
            ExpectSame(ReadSpeciesFile(source), whole);
        }
    }
}

TEST(SpeciesFileInput, AFailedReadAnywhereMakesTheFileUnreadable) {
    const std::string bytes = Lines(250);
    const std::size_t hundredLines = Lines(100).size();
    for (std::size_t failAt : {std::size_t{0}, hundredLines, hundredLines + 5, bytes.size()}) {
        SCOPED_TRACE(failAt);
        PieceSource source(bytes, 4096, failAt);
        const SpeciesFileResult result = ReadSpeciesFile(source);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.unreadable);
        EXPECT_EQ(result.table.SpeciesCount(), 0);
        EXPECT_EQ(korvale::SpeciesFileErrorMessage(result), "KORVALE.DATの読みこみに失敗しました");
    }
}

TEST(SpeciesFileInput, ReadingStopsAtTheFirstBadByteOrAtTheLimit) {
    // NUL bytes: refused at the first one, after one piece of the file.
    EndlessSource nul([](std::size_t) { return '\0'; });
    SpeciesFileResult result = ReadSpeciesFile(nul);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorLine, 1);
    EXPECT_LE(nul.taken, 64u * 1024);

    // Endless blank lines: nothing wrong in any line, refused where the limit falls.
    EndlessSource blank([](std::size_t i) { return i % 64 == 63 ? '\n' : ' '; });
    result = ReadSpeciesFile(blank);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.unreadable);
    EXPECT_EQ(result.errorLine, static_cast<int>(SpeciesFileMaxBytes / 64) + 1);
    EXPECT_EQ(korvale::SpeciesFileErrorMessage(result),
              "KORVALE.DATの" + std::to_string(SpeciesFileMaxBytes / 64 + 1) +
                  "行目を読みこめません: ファイルが上限の1MB(1048576バイト)を超えています");
    EXPECT_LE(blank.taken, SpeciesFileMaxBytes + 1);

    // A file of exactly the limit is read.
    std::string full = Lines(500);
    full.resize(SpeciesFileMaxBytes, '\n');
    PieceSource exact(full, 65536);
    result = ReadSpeciesFile(exact);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.table.SpeciesCount(), 500);
}

namespace {

class DataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvale-data-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        file_ = root_ / "korvale.dat";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }
    fs::path root_;
    fs::path file_;
};

} // namespace

TEST_F(DataFolder, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    // 1 GB without a byte on the disk: only the first megabyte is looked at.
    {
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
        ::close(fd);
    }
    SpeciesFileResult result = LoadSpeciesFile(file_.string());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.unreadable);
    EXPECT_EQ(result.errorLine, 1);
    EXPECT_EQ(result.errorReason, "ファイルが上限の1MB(1048576バイト)を超えています");

    // Valid lines beyond a smaller limit: refused up front, at the line the limit falls in.
    Write(Lines(200));
    result = LoadSpeciesFile(file_.string(), Lines(100).size() + 3);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorLine, 101);
    EXPECT_EQ(result.table.SpeciesCount(), 0);

    result = LoadSpeciesFile(file_.string(), Lines(200).size());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.table.SpeciesCount(), 200);
}

TEST_F(DataFolder, OnlyAPlainFileIsReadAndNothingElseIsWaitedFor) {
    EXPECT_TRUE(LoadSpeciesFile(file_.string()).unreadable) << "missing";

    fs::create_directory(file_);
    EXPECT_TRUE(LoadSpeciesFile(file_.string()).unreadable) << "folder";
    fs::remove(file_);

    // A pipe whose writer is there but never writes would block a read for good.
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    const int reader = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(file_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_TRUE(LoadSpeciesFile(file_.string()).unreadable) << "pipe";
    ::close(writer);
    ::close(reader);
    fs::remove(file_);

    // A device that feeds bytes without end.
    fs::create_symlink("/dev/zero", file_);
    EXPECT_TRUE(LoadSpeciesFile(file_.string()).unreadable) << "device";
    fs::remove(file_);

    Write(Lines(3));
    const SpeciesFileResult result = LoadSpeciesFile(file_.string());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.table.SpeciesCount(), 3);
}
