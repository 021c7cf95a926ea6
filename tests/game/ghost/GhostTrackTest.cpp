// The ghost's pose track: where it is between its samples, what a run's recording keeps, and its
// file, which is replaced whole or not at all and, when damaged, kept aside.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../save/FaultyFileSystem.h"
#include "../support/TempFolder.h"
#include "game/ghost/GhostTrack.h"

namespace {

constexpr float kPi = 3.14159265f;

// A straight run along +x at 10 units a second, sampled five times a second, heading about +x, all
// on the file's millimetre grid.
GhostTrack StraightRun(int poses = 6) {
    GhostTrack t;
    t.level = 3;
    t.rate = 5;
    t.seconds = (poses - 1) / 5.0;
    for (int i = 0; i < poses; ++i) t.poses.push_back({{2.0f * static_cast<float>(i), 20, 0}, 1.5f});
    return t;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

const auto kNow = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 57);

} // namespace

TEST(GhostTrackTest, ThePoseBetweenSamplesIsBlendedAndHeldPastEitherEnd) {
    const GhostTrack run = StraightRun();
    struct Case {
        double t;
        float x;
    } cases[] = {{-1, 0}, {0, 0}, {0.1, 1}, {0.2, 2}, {0.55, 5.5}, {1.0, 10}, {1.01, 10}, {60, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        std::optional<GhostPose> pose = run.PoseAt(c.t);
        ASSERT_TRUE(pose);
        EXPECT_NEAR(pose->position.x, c.x, 1e-4f);
        EXPECT_EQ(pose->position.y, 20);
    }
    EXPECT_FALSE(GhostTrack{}.PoseAt(1)) << "a track without poses has no ghost to place";
}

TEST(GhostTrackTest, AHeadingTurnsTheShorterWayRoundAcrossTheBackOfTheCompass) {
    struct Case {
        float from, to, t, expected;
    } cases[] = {
        {0, kPi / 2, 0.5f, kPi / 4},                    // a quarter turn right, half way
        {kPi * 0.9f, -kPi * 0.9f, 0.5f, kPi},           // through due south, not round by north
        {-kPi * 0.9f, kPi * 0.9f, 0.25f, -kPi * 0.95f}, // the other way through south
        {0.3f, 0.3f, 0.7f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const float h = BlendHeading(c.from, c.to, c.t);
        // Headings a whole turn apart are the same heading.
        EXPECT_NEAR(std::remainder(h - c.expected, 2 * kPi), 0, 1e-4f);
    }
    for (float h : {0.0f, 1.0f, -2.5f, kPi / 2}) EXPECT_NEAR(HeadingOf(RotationOf(h)), h, 1e-5f);
    EXPECT_NEAR(HeadingOf(RotationOf(kPi / 2)), kPi / 2, 1e-5f);
    EXPECT_NEAR((RotationOf(kPi / 2) * engine::vec3(0, 0, 1)).x, 1, 1e-5f) << "a quarter turn faces +x";
}

// Frames of uneven length: the samples still sit at 0, 0.2, 0.4 ... s, where the airship was then.
TEST(GhostTrackTest, TheRecorderKeepsAPoseAtEveryTickOfItsClockWhateverTheFrameTimes) {
    GhostRecorder recorder(5);
    recorder.Start(2, 1, 1);
    double t = 0;
    for (double dt : {1.0 / 60, 0.05, 0.13, 0.01, 0.3, 1.0 / 60, 0.09, 0.21, 0.02}) {
        t += dt;
        recorder.Take(t, {{10 * static_cast<float>(t), 20, -3}, 0.5f});
    }
    GhostTrack run = recorder.Finish(t);
    EXPECT_EQ(run.level, 2);
    EXPECT_EQ(run.airship, 1);
    EXPECT_DOUBLE_EQ(run.seconds, t);
    ASSERT_GE(run.poses.size(), 5u);
    // The first pose is the first frame's; every later one lies on the line at its own moment.
    for (size_t i = 1; i + 1 < run.poses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(run.poses[i].position.x, 10 * static_cast<float>(i) / 5, 6e-4f);
        EXPECT_EQ(run.poses[i].position.z, -3);
    }
    EXPECT_NEAR(run.poses.back().position.x, 10 * static_cast<float>(t), 6e-4f) << "the run's last pose";

    recorder.Start(4, 2, 0);
    EXPECT_TRUE(recorder.track().poses.empty()) << "a new try forgets the last one's poses";
    EXPECT_EQ(recorder.track().stage, 2);
}

// Kept to the millimetre: what comes back is within half of one, and from then on exactly itself;
// a recorded track comes back as it was recorded.
TEST(GhostTrackTest, ATrackComesBackFromItsTextToTheMillimetreAndARecordedOneExactly) {
    GhostTrack run = StraightRun(40);
    run.stage = 2;
    run.airship = 2;
    run.seconds = 7.8333333333;
    run.poses[7].heading = -3.1f;
    run.poses[9].position = {-0.1234567f, 20, 1e-7f};
    std::string error;
    std::optional<GhostTrack> back = GhostTrack::FromJson(run.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->stage, 2);
    EXPECT_EQ(back->airship, 2);
    EXPECT_EQ(back->seconds, run.seconds);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    for (size_t i = 0; i < run.poses.size(); ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back->poses[i].position[k], run.poses[i].position[k], 5e-4f);
        EXPECT_NEAR(back->poses[i].heading, run.poses[i].heading, 5e-5f);
    }
    std::optional<GhostTrack> again = GhostTrack::FromJson(back->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *back);

    GhostRecorder recorder(5);
    recorder.Start(5, 1, 1);
    for (int frame = 1; frame <= 300; ++frame) {
        const float t = static_cast<float>(frame) / 60;
        recorder.Take(frame / 60.0, {{3.3333333f * t, 20, std::sin(t) * 7.77777f}, std::cos(t) * 3});
    }
    const GhostTrack recorded = recorder.Finish(5);
    std::optional<GhostTrack> read = GhostTrack::FromJson(recorded.ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, recorded);
}

TEST(GhostTrackTest, TextThatIsNotAGhostIsRefusedWithWhatIsWrong) {
    const std::string good = StraightRun().ToJson();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "not JSON"},
        {good.substr(0, good.size() / 2), "not JSON"},
        {"[1, 2]", "not a ghost"},
        {replaced("\"version\":1", "\"version\":2"), "not a ghost"},
        {replaced("\"level\":3", "\"level\":0"), "level"},
        {replaced("\"level\":3", "\"level\":\"3\""), "level"},
        {replaced("\"airship\":0", "\"airship\":-1"), "airship"},
        {replaced("\"rate\":5.0", "\"rate\":0"), "poses a second"},
        {replaced("\"rate\":5.0", "\"rate\":1e9"), "poses a second"},
        {replaced("\"seconds\":1.0", "\"seconds\":-4"), "time"},
        {replaced("[0.0,20.0,0.0", "[1e30,20.0,0.0"), "pose 1"},
        {replaced("[2.0,20.0,0.0", "[2.0,20.0"), "pose 2"},
        {replaced("[2.0,20.0,0.0", "[2.0,null,0.0"), "pose 2"},
        {replaced(",1.5]", ",99]"), "pose 1"},
        {R"({"version":1,"level":3,"stage":1,"airship":0,"seconds":1,"rate":5,"poses":[]})", "poses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string error;
        EXPECT_FALSE(GhostTrack::FromJson(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(GhostTrackTest, AGhostFileIsReplacedWholeAndAFailedWriteLeavesTheOldOne) {
    testdata::TempFolder folder;
    const std::filesystem::path file = folder / GhostFileName(3, 1);
    EXPECT_EQ(file.filename(), "ghost-level-3.json");
    EXPECT_EQ(GhostFileName(3, 2), "ghost-level-3-stage-2.json");
    testdata::FaultyFileSystem fs;
    const GhostTrack first = StraightRun();
    ASSERT_FALSE(WriteGhostFile(fs, file, first));
    const std::string kept = Slurp(file);

    GhostTrack quicker = StraightRun(4);
    for (bool halfWay : {true, false}) {
        SCOPED_TRACE(halfWay ? "the write stops half way" : "the rename never happens");
        fs.failWriteHalfWay = halfWay;
        fs.failRename = !halfWay;
        EXPECT_TRUE(WriteGhostFile(fs, file, quicker));
        EXPECT_EQ(Slurp(file), kept) << "the kept ghost was spoilt by a failed write";
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    }
    fs.failWriteHalfWay = fs.failRename = false;
    ASSERT_FALSE(WriteGhostFile(fs, file, quicker));
    GhostRead read = ReadGhostFile(fs, file, 3, 1, kNow);
    ASSERT_TRUE(read.track) << read.logLine;
    EXPECT_EQ(*read.track, quicker);
    EXPECT_EQ(read.logLine, "");
}

TEST(GhostTrackTest, ADamagedGhostIsKeptAsideAndTheLevelFliesWithoutOne) {
    const std::string good = StraightRun().ToJson();
    struct Case {
        const char* what;
        std::string text;
        int32_t level, stage;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 9), 3, 1},
        {"zeros of a lost write", std::string(512, '\0'), 3, 1},
        {"another level's", good, 4, 1},
        {"another stage's", good, 3, 2},
        {"larger than a ghost may be", std::string(kLargestGhostFile + 1, ' '), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdata::TempFolder folder;
        const std::filesystem::path file = folder / "ghost.json";
        Put(file, c.text);
        GhostRead read = ReadGhostFile(RealFileSystem(), file, c.level, c.stage, kNow);
        EXPECT_FALSE(read.track);
        ASSERT_TRUE(read.keptAs);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(Slurp(*read.keptAs), c.text) << "the damaged file was not kept as it was";
        EXPECT_NE(read.logLine.find(file.string()), std::string::npos) << read.logLine;
        // The next win writes a fresh ghost in its place.
        ASSERT_FALSE(WriteGhostFile(RealFileSystem(), file, StraightRun()));
    }
}

TEST(GhostTrackTest, AGhostPathThatIsNoFileIsLeftAloneAndNeverWrittenOver) {
    testdata::TempFolder folder;
    const std::filesystem::path fifo = folder / "ghost-level-1.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    GhostRead read = ReadGhostFile(RealFileSystem(), fifo, 1, 1, kNow);
    EXPECT_FALSE(read.track);
    EXPECT_FALSE(read.keptAs);
    EXPECT_NE(read.logLine.find("without its ghost"), std::string::npos) << read.logLine;
    EXPECT_TRUE(WriteGhostFile(RealFileSystem(), fifo, StraightRun()));
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);

    const std::filesystem::path missing = folder / "ghost-level-2.json";
    read = ReadGhostFile(RealFileSystem(), missing, 2, 1, kNow);
    EXPECT_FALSE(read.track);
    EXPECT_EQ(read.logLine, "") << "a level never won has no ghost, and that is no fault";
}
