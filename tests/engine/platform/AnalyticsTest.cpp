// Analytics events: one JSON object per line in the data folder; a failing sink never stops the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"

using namespace engine::analytics;
namespace fs = std::filesystem;

namespace {
class AnalyticsTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, cleared first in case an aborted run left files
    // behind. Log lines are captured so that tests can count warnings.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("skyraid-analytics-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        engine::log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    // Both sinks outlive a single test, and the log sink captures this fixture, so they are
    // replaced before it is destroyed. The analytics sink goes first, while the log still has
    // somewhere to write.
    void TearDown() override {
        SetSink(nullptr);
        engine::log::SetSink({});
        fs::remove_all(folder);
    }
    std::vector<std::string> Lines(const fs::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    fs::path folder;
    std::vector<std::string> logged;
};

// A constant time lets whole lines be compared exactly.
std::string FixedClock() {
    return "2026-01-02T03:04:05.678Z";
}

// Stands in for a service that fails on every event.
struct Throwing : Sink {
    void Send(std::string_view, const std::vector<Field>&) override {
        throw std::runtime_error("service down");
    }
};
} // namespace

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsFieldsAndTimestamp) {
    auto sink = std::make_shared<JsonLinesFileSink>(folder, "events.jsonl", FixedClock);
    SetSink(sink);
    Send("GameplayStarted");
    Send("MissionCompleted", {{"missionId", "3"}, {"reward", "100"}});
    // A number stays a bare JSON number, while the "3" and "100" above are text and keep their
    // quotes.
    Send("LevelStarted", {{"levelId", 12}});
    EXPECT_EQ(
        Lines(folder / "events.jsonl"),
        (std::vector<std::string>{
            R"({"event":"GameplayStarted","fields":{},"time":"2026-01-02T03:04:05.678Z"})",
            R"({"event":"MissionCompleted","fields":{"missionId":"3","reward":"100"},"time":"2026-01-02T03:04:05.678Z"})",
            R"({"event":"LevelStarted","fields":{"levelId":12},"time":"2026-01-02T03:04:05.678Z"})",
        }));
}

TEST_F(AnalyticsTest, TextIsEscapedSoEveryLineStaysOneObject) {
    // Quote, backslash, newline and a control character each need escaping. A raw newline would
    // split the event over two lines and break reading line by line.
    std::string line = JsonLine("Odd \"name\"", {{"reason", "a\\b\nc\x01"}, {"ok", true}, {"x", 0.5}}, "t");
    EXPECT_EQ(line,
              R"({"event":"Odd \"name\"","fields":{"reason":"a\\b\nc\u0001","ok":true,"x":0.5},"time":"t"})");
}

TEST_F(AnalyticsTest, EventsAppendToAFileFromAnEarlierRun) {
    SetSink(std::make_shared<JsonLinesFileSink>(folder, "events.jsonl", FixedClock));
    Send("LevelCompleted");
    // A second sink on the same path plays the next run; two lines afterwards show that opening
    // didn't truncate the file.
    SetSink(std::make_shared<JsonLinesFileSink>(folder, "events.jsonl", FixedClock));
    Send("LevelCompleted");
    EXPECT_EQ(Lines(folder / "events.jsonl").size(), 2u);
}

TEST_F(AnalyticsTest, AnUnwritableFolderDropsEventsAndWarnsOnce) {
    fs::create_directories(folder);
    // A plain file where a parent folder is needed makes creating the folder fail whatever the
    // user's permissions are.
    std::ofstream(folder / "file") << "not a folder";
    auto sink = std::make_shared<JsonLinesFileSink>(folder / "file" / "below", "events.jsonl", FixedClock);
    SetSink(sink);
    Send("LevelFailed", {{"reason", "PlayerLost"}});
    Send("LevelFailed", {{"reason", "PlayerLost"}});
    // Every lost event is counted, but only the first one is logged.
    EXPECT_EQ(sink->failures(), 2);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(AnalyticsTest, ASinkThatThrowsIsLoggedAndTheGameGoesOn) {
    SetSink(std::make_shared<Throwing>());
    EXPECT_NO_THROW(Send("MissionFailed", {{"missionId", "1"}}));
    // Asserted, not expected, because the next line indexes the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("service down"), std::string::npos);
}

TEST_F(AnalyticsTest, WithoutASinkEventsGoNowhere) {
    SetSink(nullptr);
    EXPECT_NO_THROW(Send("GameplayStarted"));
}

TEST_F(AnalyticsTest, TimestampsAreUtcWithMilliseconds) {
    std::string t = UtcTimestamp();
    // The form is that of 2026-01-02T03:04:05.678Z: 24 characters, with the T at index 10 and the
    // dot at 19.
    ASSERT_EQ(t.size(), 24u) << t;
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t[19], '.');
    EXPECT_EQ(t.back(), 'Z');
}
