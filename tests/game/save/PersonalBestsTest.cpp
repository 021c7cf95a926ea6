// The personal bests kept beside the save: the quickest win and the most stars, a file that cannot
// be understood kept aside with the save untouched, and a kill during a write leaving the old file
// or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FaultyFileSystem.h"
#include "engine/platform/DataFolder.h"
#include "game/save/PersonalBests.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "skyraid-bests-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("bests.json.bad-", 0) == 0) kept.push_back(entry.path());
    return kept;
}

} // namespace

TEST(PersonalBestsTest, AWinKeepsTheQuickestTimeAndTheMostStarsApart) {
    PersonalBests bests;
    BestNews first = bests.Record("level-3", 52.5, 2);
    EXPECT_TRUE(first.first && first.quicker && first.moreStars);
    struct Case {
        double seconds;
        int32_t stars;
        bool quicker, moreStars;
        PersonalBest now;
    };
    const Case cases[] = {
        {60.0, 3, false, true, {52.5, 3}},  // slower, more stars: the stars only
        {41.2, 1, true, false, {41.2, 3}},  // quicker, fewer stars: the time only
        {41.2, 3, false, false, {41.2, 3}}, // the same again: nothing new
        {40.0, 3, true, false, {40.0, 3}},
    };
    for (const Case& c : cases) {
        BestNews news = bests.Record("level-3", c.seconds, c.stars);
        EXPECT_FALSE(news.first);
        EXPECT_EQ(news.quicker, c.quicker) << c.seconds;
        EXPECT_EQ(news.moreStars, c.moreStars) << c.seconds;
        EXPECT_EQ(news.now, c.now) << c.seconds;
    }
    // Nonsense is not kept: no time, no stars, a key that is not ours.
    struct Nonsense {
        const char* key;
        double seconds;
        int32_t stars;
    };
    const Nonsense nonsense[] = {{"level-4", 0.0, 2},  {"level-4", -3.0, 2},         {"level-4", 30.0, 0},
                                 {"level-4", 30.0, 4}, {"level-4", std::nan(""), 2}, {"../save", 30.0, 2}};
    for (const Nonsense& n : nonsense)
        EXPECT_FALSE(bests.Record(n.key, n.seconds, n.stars).first)
            << n.key << " " << n.seconds << " " << n.stars;
    EXPECT_EQ(bests.size(), 1u);
    EXPECT_EQ(PersonalBests::LevelKey(3, 1), "level-3");
    EXPECT_EQ(PersonalBests::LevelKey(3, 2), "level-3-stage-2");
    EXPECT_EQ(PersonalBests::DailyKey({2027, 1, 4}), "daily-2027-01-04");
    EXPECT_EQ(bests::SecondsText(41.24), "41.2 s");
}

TEST(PersonalBestsTest, TheFileReadsBackAndRefusesWhatIsNotABestsFile) {
    PersonalBests bests;
    bests.Record("level-1", 38.25, 3);
    bests.Record("level-2-stage-4", 61.0, 1);
    bests.Record("daily-2027-01-04", 77.5, 2);
    std::string error;
    PersonalBests back = PersonalBests::FromJson(bests.ToJson(), error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(back.Find("level-2-stage-4"));
    EXPECT_EQ(*back.Find("level-2-stage-4"), (PersonalBest{61.0, 1}));
    EXPECT_EQ(back.ToJson(), bests.ToJson());
    const char* bad[] = {
        "",
        "{\"version\":1,\"bests\":{\"level-1\":{\"seconds\":38.2", // cut short
        "[]",
        "{\"version\":2,\"bests\":{}}",
        "{\"bests\":{}}",
        "{\"version\":1,\"bests\":{\"level-1\":{\"seconds\":-1,\"stars\":3}}}",
        "{\"version\":1,\"bests\":{\"level-1\":{\"seconds\":30,\"stars\":9}}}",
        "{\"version\":1,\"bests\":{\"level-1\":{\"seconds\":\"30\",\"stars\":2}}}",
        "{\"version\":1,\"bests\":{\"../x\":{\"seconds\":30,\"stars\":2}}}",
        "{\"version\":1,\"bests\":{\"level-1\":{\"seconds\":1e300,\"stars\":2}}}",
    };
    for (const char* text : bad) {
        error.clear();
        PersonalBests none = PersonalBests::FromJson(text, error);
        EXPECT_NE(error, "") << text;
        EXPECT_EQ(none.size(), 0u) << text;
    }
}

TEST(PersonalBestsTest, ADamagedBestsFileIsKeptAsideAndTheSaveIsUntouched) {
    TempFolder folder;
    const std::string save = "<?xml version=\"1.0\"?><PlayerSaveData><levelNo>7</levelNo></PlayerSaveData>\n";
    const std::string damaged = "{\"version\":1,\"bests\":{\"level-1\":{\"sec";
    Put(folder.path / "PlayerSave.save", save);
    Put(folder.path / "bests.json", damaged);
    engine::platform::SetDataFolder(folder.path);
    bests::Forget();
    EXPECT_EQ(bests::Current().size(), 0u);
    std::vector<fs::path> kept = KeptAside(folder.path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0]), damaged);
    EXPECT_FALSE(fs::exists(folder.path / "bests.json"));
    // The next win starts the file afresh; the save is as it was, byte for byte.
    EXPECT_TRUE(bests::RecordWin("level-3", 41.2, 3).first);
    std::string error;
    PersonalBests written = PersonalBests::FromJson(Bytes(folder.path / "bests.json"), error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(written.Find("level-3"));
    EXPECT_EQ(Bytes(folder.path / "PlayerSave.save"), save);
    EXPECT_EQ(KeptAside(folder.path).size(), 1u);
    bests::Forget();
    engine::platform::SetDataFolder({});
}

TEST(PersonalBestsTest, AFailedWriteLeavesTheOldFile) {
    TempFolder folder;
    const fs::path file = folder.path / "bests.json";
    PersonalBests old;
    old.Record("level-1", 50, 2);
    ASSERT_FALSE(WriteBestsFile(RealFileSystem(), file, old));
    const std::string before = Bytes(file);
    PersonalBests next = old;
    next.Record("level-2", 40, 3);
    testdata::FaultyFileSystem faulty;
    faulty.failWriteHalfWay = true;
    EXPECT_TRUE(WriteBestsFile(faulty, file, next));
    EXPECT_EQ(Bytes(file), before);
    faulty.failWriteHalfWay = false;
    faulty.failRename = true;
    EXPECT_TRUE(WriteBestsFile(faulty, file, next));
    EXPECT_EQ(Bytes(file), before);
    // A FIFO where the file should be is neither blocked on nor replaced.
    const fs::path fifo = folder.path / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(WriteBestsFile(RealFileSystem(), fifo, next));
    BestsRead read = ReadBestsFile(RealFileSystem(), fifo, std::chrono::system_clock::now());
    EXPECT_FALSE(read.writable);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A process writing its bests over and over is killed at a moment it does not choose: the file left
// is always a whole one, the old or the new.
TEST(PersonalBestsTest, AKillDuringAWriteLeavesTheOldFileOrTheNew) {
    TempFolder folder;
    const fs::path file = folder.path / "bests.json";
    PersonalBests start;
    start.Record("level-1", 50, 2);
    ASSERT_FALSE(WriteBestsFile(RealFileSystem(), file, start));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Larger files each time (a few thousand days), so that a write takes a while.
            PersonalBests bests = start;
            for (int n = 0;; ++n) {
                bests.Record(PersonalBests::DailyKey(daily::FromDayNumber(20000 + n % 7000)), 30 + n % 97,
                             1 + n % 3);
                if (WriteBestsFile(RealFileSystem(), file, bests)) _exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 7));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write failed";
        BestsRead read = ReadBestsFile(RealFileSystem(), file, std::chrono::system_clock::now());
        EXPECT_EQ(read.logLine, "") << "round " << round;
        EXPECT_FALSE(read.keptAs) << "round " << round;
        EXPECT_TRUE(read.bests.Find("level-1")) << "round " << round;
    }
}
