// A replay file is outside input: what it costs to read is bounded by what it holds, a file cut
// short or of the wrong kind is refused, and the end of the recorded run comes back as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "game/sim/Replay.h"

namespace {

// Each call truncates and rewrites the same run.replay, so no case sees what an earlier one left
// behind.
std::optional<ReplayRecord> ReadText(const testdata::TempFolder& files, const std::string& text,
                                     std::string& error) {
    std::filesystem::path file = files.path() / "run.replay";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadReplay opens it. Binary mode keeps the newlines from being translated.
    std::ofstream(file, std::ios::trunc | std::ios::binary) << text;
    return ReadReplay(file, error);
}

} // namespace

TEST(ReplayReadTest, FaultsOfTheFileAreRefusedWithTheirLine) {
    testdata::TempFolder files;
    struct Case {
        const char* what;
        const char* text;
        const char* expected;
    };
    // Lines are counted from 1 with the header as the first, so a fault in the third line is
    // reported as ":3:". 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can
    // hold. The last case gives version 1 a line that is accepted only in version 2.
    const Case cases[] = {
        {"last line cut short", "skyraid-replay 2\nsteps 4\ns 0 0.5 0\nend won 3",
         ":4: the last line is cut short"},
        {"no end line", "skyraid-replay 2\nsteps 4\ns 0 0.5 0\n", "no \"end\" line (the file is truncated)"},
        {"a line after the end", "skyraid-replay 2\nsteps 4\nend won 3\nb 5\n", ":4: nothing may follow"},
        {"an end of no kind", "skyraid-replay 2\nsteps 4\nend maybe 3\n", ":3: malformed \"end\""},
        {"an end with no frame", "skyraid-replay 2\nsteps 4\nend lost\n", ":3: malformed \"end\""},
        {"a negative seed", "skyraid-replay 2\nseed -1\n", ":2: malformed \"seed\""},
        {"a seed beyond its type", "skyraid-replay 2\nseed 18446744073709551616\n", ":2: malformed \"seed\""},
        {"two steps lines", "skyraid-replay 2\nsteps 4\nsteps 2147483647\n", ":3: malformed \"steps\""},
        {"steps beyond any run", "skyraid-replay 2\nsteps 9223372036854775807\n", ":2: malformed \"steps\""},
        {"an end line in an old file", "skyraid-replay 1\nsteps 4\nend won 3\n", ":3: unknown line \"end\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadText(files, c.text, error)) << c.what;
        EXPECT_NE(error.find("run.replay"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// A steps line of 2^31 once reserved 16 GiB before the next line was read.
TEST(ReplayReadTest, ALongRunHeldStillCostsWhatTheFileHolds) {
    testdata::TempFolder files;
    std::string error;
    auto read = ReadText(
        files, "skyraid-replay 2\nsteps 2147483647\ns 0 0 1\ns 2000000000 0.5 0\nend lost 99 time\n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->steps.size(), 2147483647u);
    EXPECT_EQ(read->steps.changes().size(), 2u);
    // A change at step 2000000000 takes effect on that step itself, so step 1999999999 still holds
    // the first value and the last index, 2147483646, holds the second. Two stored changes answer
    // for all 2147483647 steps.
    EXPECT_EQ(read->steps[1999999999], engine::vec2(0, 1));
    EXPECT_EQ(read->steps[2147483646], engine::vec2(0.5f, 0));
}

TEST(ReplayReadTest, OnlyARegularFileOfAReplaysSizeIsRead) {
    testdata::TempFolder files;
    std::string error;
    EXPECT_FALSE(ReadReplay("/dev/zero", error));
    EXPECT_NE(error.find("/dev/zero: not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(ReadReplay(files.path(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(ReadReplay(files.path() / "none.replay", error));
    EXPECT_NE(error.find("none.replay: does not exist"), std::string::npos) << error;
    std::filesystem::path big = files.path() / "big.replay";
    std::ofstream(big) << "skyraid-replay 2\n";
    std::filesystem::resize_file(big, kMaxReplayBytes + 1); // sparse: costs no disk
    EXPECT_FALSE(ReadReplay(big, error));
    EXPECT_NE(error.find("too large for a replay"), std::string::npos) << error;
}

TEST(ReplayReadTest, TheEndOfTheRunComesBackAsWritten) {
    testdata::TempFolder files;
    // The reasons include an empty one and one with a space in it, which a reader splitting on
    // blanks would cut to "enemy".
    const ReplayEnd ends[] = {
        {"won", 2074, ""}, {"lost", 1490, "enemy passed"}, {"unfinished", 36000, "time"}};
    for (const ReplayEnd& end : ends) {
        ReplayRecord record;
        // The largest unsigned 64-bit value, one below the seed the fault table expects to be
        // refused.
        record.seed = 18446744073709551615u;
        record.level = 3;
        record.steps = {{0, 0}, {-0.0f, 1}, {0.25f, 1}};
        record.end = end;
        std::string error;
        ASSERT_TRUE(WriteReplay(files.path() / "r.replay", record, error)) << error;
        auto read = ReadReplay(files.path() / "r.replay", error);
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(read->end);
        EXPECT_EQ(*read->end, end) << read->end->ToString();
        EXPECT_EQ(read->seed, record.seed);
        EXPECT_TRUE(read->steps == record.steps);
    }
}

// Version 1 may lack its end line, while the same lack in a version 2 file is refused as
// truncated. The single "s" line at step 0 fills all three steps.
TEST(ReplayReadTest, AnOldReplayWithoutItsEndIsStillRead) {
    testdata::TempFolder files;
    std::string error;
    auto read = ReadText(files, "skyraid-replay 1\nseed 7\nlevel 1\nsteps 3\ns 0 0 1\nb 2\n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(read->end);
    EXPECT_EQ(read->steps.size(), 3u);
}
