// A run kept as a file or a link comes back as it went, and a link that is not one of this build's
// runs, intact and of a run's size, is refused with a message that says which.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/share/RunLink.h"
#include "game/share/SharedRun.h"

namespace {

constexpr const char* kBuild = "0123abcd4567";

// A short battle of level 3: a save carried in, the stick pushed about (-0 and the edges of the
// range included), two buttons pressed, won.
SharedRun SampleRun() {
    SharedRun run;
    run.build = kBuild;
    run.seed = 18446744073709551615ull;
    run.level = 3;
    run.stage = 2;
    run.carry = {{"playOnStart", "1"}, {"timeScale", "1"}};
    run.files = {
        {"PlayerSave.save", "<?xml version=\"1.0\"?>\n<SaveData>\n  <levelNo>3</levelNo>\n</SaveData>\n"},
        {"PlayerSave.progress", std::string("level 1 stars 3 stages 1\n\0\xff", 27)}};
    run.battleFrame = 41;
    for (int i = 0; i < 3000; ++i) {
        const float t = static_cast<float>(i) / 3000.0f;
        run.steps.push_back(i < 10 ? engine::vec2(0, 0) : engine::vec2(t * 0.7f - 0.1f, 1 - t * 1.3f));
    }
    run.steps.push_back({-0.0f, 1.0f});
    run.steps.push_back({-1.0f, 0.333333343f});
    run.clicks = {{40, "Main_Canvas-0/0/2", ""},
                  {60, "Canvas-1/2", "down"},
                  {412, "Battle-HUD-0/3/1/0", ""},
                  {412, "Battle-HUD-0/3/1/0", ""},
                  {413, "Canvas-1/2", "up"}};
    run.end = {"won", 1490, ""};
    return run;
}

void ExpectSame(const SharedRun& a, const SharedRun& b) {
    EXPECT_EQ(a.build, b.build);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.stage, b.stage);
    EXPECT_EQ(a.carry, b.carry);
    EXPECT_EQ(a.files, b.files);
    EXPECT_EQ(a.battleFrame, b.battleFrame);
    EXPECT_TRUE(a.steps == b.steps) << "the stick differs at some step";
    EXPECT_EQ(a.clicks, b.clicks);
    EXPECT_EQ(a.end, b.end);
}

TEST(SharedRunTest, AFileComesBackBitForBit) {
    const SharedRun run = SampleRun();
    std::filesystem::path file = std::filesystem::temp_directory_path() / "skyraid-shared-run-test.run";
    std::string error;
    ASSERT_TRUE(WriteRunFile(file, run, error)) << error;
    std::optional<SharedRun> back = ReadRunFile(file, error);
    ASSERT_TRUE(back) << error;
    ExpectSame(run, *back);
    std::filesystem::remove(file);
}

TEST(SharedRunTest, ALinkComesBackBitForBitAndIsSmallerThanTheFile) {
    const SharedRun run = SampleRun();
    const std::string fragment = RunLinkFragment(run);
    EXPECT_TRUE(fragment.starts_with("run=1."));
    EXPECT_EQ(
        fragment.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_=.", 0),
        std::string::npos)
        << "a fragment needs no escaping in a URL";
    EXPECT_LT(fragment.size(), WriteRunText(run).size());
    std::string error;
    std::optional<SharedRun> back = RunFromLinkFragment(fragment, kBuild, error);
    ASSERT_TRUE(back) << error;
    ExpectSame(run, *back);
}

TEST(SharedRunTest, CompressionGivesBackEveryKindOfText) {
    std::string repeated(100000, 'a'), mixed;
    for (int i = 0; i < 20000; ++i) mixed += "s " + std::to_string(i * 7 % 1000) + " 0.5\n";
    for (const std::string& text :
         {std::string(), std::string("x"), std::string("abcabcabcabcabca"), repeated, mixed}) {
        SCOPED_TRACE(text.substr(0, 20));
        std::optional<std::string> back = DecompressRunBytes(CompressRunBytes(text), text.size());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, text);
    }
    // Asked for at most one byte fewer than it holds, it gives nothing rather than a part.
    EXPECT_FALSE(DecompressRunBytes(CompressRunBytes(repeated), repeated.size() - 1));
}

// Every way a link can come to a player wrong, and what the player is told.
TEST(SharedRunTest, BadLinksAreRefusedWithWhatIsWrong) {
    const std::string good = RunLinkFragment(SampleRun());
    SharedRun otherBuild = SampleRun();
    otherBuild.build = "fedcba987654";
    SharedRun unfinished = SampleRun();
    unfinished.end = {};
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string fragment;
        const char* says;
    } cases[] = {
        {"empty", "", "holds no Skyraid run"},
        {"another page's fragment", "section-2", "holds no Skyraid run"},
        {"a newer link's format", "run=2.AAAA", "newer Skyraid"},
        {"cut short", good.substr(0, good.size() - 40), "damaged"},
        {"only its prefix", "run=1.", "damaged"},
        {"one character changed", flipped, "damaged"},
        {"not base64", "run=1.AAA*AAAA", "damaged"},
        {"base64 of nothing a run has", "run=1." + Base64Encode("hello, world", true), "damaged"},
        {"another build's run", RunLinkFragment(otherBuild), "another version of Skyraid (fedcba987654)"},
        {"a run with no end", RunLinkFragment(unfinished), "damaged"},
        {"too long a link", "run=1." + std::string(kMaxRunLinkChars, 'A'), "too long"},
        {"a run too large to play", "run=1." + Base64Encode(std::string("\xff\xff\xff\x7f\0\0\0\0", 8), true),
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(RunFromLinkFragment(c.fragment, kBuild, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A run file that is not whole or not a run is refused with its name and line.
TEST(SharedRunTest, BadRunFilesNameTheLine) {
    const std::string good = WriteRunText(SampleRun());
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"a replay, not a run", "skyraid-replay 2\nseed 7\n", "run.txt:1: not a skyraid run"},
        {"cut in the middle of a line", good.substr(0, good.size() - 3), "cut short"},
        {"its end line lost", good.substr(0, good.rfind("end ")), "no \"end\""},
        {"an unknown line", "skyraid-run 1\nbuild x\nwarp 9\n", "run.txt:3: unknown line \"warp\""},
        {"the stick out of range", "skyraid-run 1\nsteps 10\ns 1 2 0\n", "run.txt:3: malformed \"s\""},
        {"a carried file with a folder", "skyraid-run 1\nfile ../x.save AAAA\n",
         "run.txt:2: malformed \"file\""},
        {"a carried file not base64", "skyraid-run 1\nfile a.save A*AA\n", "not base64"},
        {"a click path that climbs out", "skyraid-run 1\nc 4 Canvas/../1\n", "run.txt:2: malformed \"c\""},
        {"after its end", good + "s 5 0 0\n", "nothing may follow"},
        {"a pointer call of no kind", "skyraid-run 1\np 4 Canvas-0/1 tap\n", "run.txt:2: malformed \"p\""},
        {"clicks out of order", "skyraid-run 1\nc 9 Canvas-0/1\nc 8 Canvas-0/1\n",
         "run.txt:3: malformed \"c\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ParseRunText(c.text, "run.txt", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SharedRunTest, Base64RefusesWhatItWouldNotHaveWritten) {
    for (bool url : {false, true}) {
        SCOPED_TRACE(url ? "url-safe" : "standard");
        for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                         std::string("abc"), std::string("\0\xff\x10\x80", 4)})
            EXPECT_EQ(Base64Decode(Base64Encode(bytes, url), url), bytes);
    }
    EXPECT_FALSE(Base64Decode("QR", true)) << "leftover bits must be zero";
    EXPECT_FALSE(Base64Decode("A", true));
    EXPECT_FALSE(Base64Decode("QQ=", false));
    EXPECT_FALSE(Base64Decode("Q+==", true));
}

} // namespace
