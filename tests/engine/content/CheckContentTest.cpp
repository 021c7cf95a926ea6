// `skyraid check-content`: the exit status and the listing of every error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Runs the check-content command in-process, as if from the command line, and checks its exit
// status and printed text. Check builds the argument list, while each test captures the output
// stream it expects to be used: standard output for success, standard error for failures.
// Capturing has to begin before the call, or the text would be lost to the test.
int RunCheckContent(int argc, char** argv);

namespace {
int Check(std::string dir) {
    // argv needs writable character pointers, so both arguments are local strings that live until
    // the command returns.
    std::string name = "check-content";
    char* argv[] = {name.data(), dir.data()};
    return RunCheckContent(2, argv);
}
} // namespace

TEST(CheckContentTest, SoundContentPasses) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Check(SKY_CONTENT_FIXTURES "/good"), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no errors"), std::string::npos);
}

TEST(CheckContentTest, BrokenContentFailsListingEveryError) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "skyraid-check-content-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "a.json")
        << R"({"template": "A", "root": {"name": "A", "components": {"Nope": {}}}})";
    std::ofstream(dir / "b.json") << R"({"template": "B", "root": {"name": "B", "scale": "big"}})";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Check(dir.string()), 1);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("levels/a.json: /A: Nope: unknown component 'Nope'"), std::string::npos) << out;
    EXPECT_NE(out.find("b.json: /B: scale: expected vector of 3 numbers, got string \"big\""),
              std::string::npos)
        << out;
    // Without its main scene and its fonts the game cannot start: both are named.
    EXPECT_NE(out.find("scenes/main.json: no scene named 'Main'"), std::string::npos) << out;
    EXPECT_NE(out.find("fonts/DejaVuSans.ttf: does not exist"), std::string::npos) << out;
    EXPECT_NE(out.find("5 errors"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(CheckContentTest, AMissingFolderIsAnError) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Check("/nonexistent/skyraid-content"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no such content folder"), std::string::npos);
}
