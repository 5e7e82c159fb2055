// Replays every saved fuzz input (tests/fuzz_corpus/<target>/*) through the
// same checks the fuzz targets run, so that an input that once found a fault
// keeps guarding against it in the normal build.

#include "fuzz/fuzz_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// KORVALE_FIXTURES names the fixtures folder, and the ".." steps from there to its sibling
// fuzz_corpus.
const fs::path CorpusRoot = fs::path(KORVALE_FIXTURES) / ".." / "fuzz_corpus";

const std::map<std::string, std::function<std::string(std::string_view)>>& Checks() {
    static const std::map<std::string, std::function<std::string(std::string_view)>> checks = {
        {"species_file", korvale::fuzz::CheckSpeciesFile},
        {"kotai_word", korvale::fuzz::CheckKotaiWord},
        {"field_text", korvale::fuzz::CheckFieldText},
        {"sjis_codec", korvale::fuzz::CheckCodec},
        {"species_file_input", korvale::fuzz::CheckSpeciesFileInput},
        {"kiso_list", korvale::fuzz::CheckKisoList},
        {"field_bytes", korvale::fuzz::CheckFieldBytes},
        {"help_file", korvale::fuzz::CheckHelpFile},
        {"list_file", korvale::fuzz::CheckListFile},
        {"observation_row", korvale::fuzz::CheckObservationRow},
        {"creature_record", korvale::fuzz::CheckCreatureRecord},
    };
    return checks;
}

TEST(FuzzCorpus, EverySavedInputPassesItsTargetsChecks) {
    ASSERT_TRUE(fs::is_directory(CorpusRoot)) << CorpusRoot;
    int replayed = 0;
    for (const auto& dir : fs::directory_iterator(CorpusRoot)) {
        if (!dir.is_directory())
            continue;
        const std::string target = dir.path().filename().string();
        const auto check = Checks().find(target);
        if (check == Checks().end()) {
            // Counted as a failure, not skipped, so that a new or renamed folder cannot drop out
            // of the replay unnoticed. The loop still goes on to the other folders.
            ADD_FAILURE() << "corpus folder without a check: " << target;
            continue;
        }
        for (const auto& file : fs::directory_iterator(dir.path())) {
            if (!file.is_regular_file())
                continue;
            std::ifstream in(file.path(), std::ios::binary);
            // Stream-buffer iterators keep whitespace and newlines as they are, and the braces
            // keep the line from being read as a function declaration.
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(check->second(bytes), "") << file.path();
            ++replayed;
        }
    }
    // A corpus with no input files would otherwise pass having checked nothing.
    EXPECT_GT(replayed, 0);
}

} // namespace
