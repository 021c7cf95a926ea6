#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

#include "../game/save/SaveTestData.h"
#include "../game/support/TempFolder.h"
#include "app/SaveCommand.h"
#include "game/save/SaveFileSystem.h"
#include "game/save/SaveXml.h"

namespace {

using testdata::TempFolder;

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Lays the arguments out as main gets them, with the test's words from index 2 on, so an empty
// list gives a count of 2. The words are taken by value because argv points into them, and they
// must stay alive and writable until the command returns.
CommandRun Save(std::vector<std::string> words) {
    std::vector<char*> argv;
    static std::string program = "skyraid", save = "save";
    argv.push_back(program.data());
    argv.push_back(save.data());
    for (std::string& w : words) argv.push_back(w.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = RunSaveCommand(static_cast<int>(argv.size()), argv.data());
    // Both captures have to be ended on every run, since gtest allows only one at a time per
    // stream and the next call starts new ones.
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

std::string Data(const char* name) {
    return std::string(SKYRAID_SAVE_TEST_DATA) + "/" + name;
}

TEST(SaveCommand, ShowPrintsEveryFieldWithFloatBitPatterns) {
    CommandRun run = Save({"show", Data("every-field.save")});
    ASSERT_EQ(run.code, 0) << run.err;
    nlohmann::json shown = nlohmann::json::parse(run.out);
    EXPECT_EQ(shown["saveName"], "Zo\xC3\xAB & Max <best> \"run\" 'two'");
    const auto& p = shown["playerSaveData"];
    EXPECT_EQ(p.size(), 27u);
    EXPECT_EQ(p["Turret_2_level"], INT32_MIN);
    EXPECT_EQ(p["SavedBunkers"], nlohmann::json::array({3, -1, 12}));
    EXPECT_EQ(p["fillableImage"]["bits"], "0x3eaaaaab");
    EXPECT_EQ(p["turret_5_damage"]["bits"], "0x80000000");
    EXPECT_EQ(p["mafia_2_damage"]["value"], "INF");
    EXPECT_EQ(p["mafia_4_damage"]["value"], "NaN");
    EXPECT_EQ(p["AirShipSpeed"]["value"], 2e7);

    CommandRun defaults = Save({"show", Data("default.save")});
    ASSERT_EQ(defaults.code, 0);
    EXPECT_EQ(nlohmann::json::parse(defaults.out)["playerSaveData"]["mafia_1_damage"]["bits"], "0x41ca8000");
    CommandRun noPlayer = Save({"show", Data("no-player.save")});
    EXPECT_TRUE(nlohmann::json::parse(noPlayer.out)["playerSaveData"].is_null());
}

TEST(SaveCommand, RewriteGivesTheCanonicalFile) {
    TempFolder folder;
    std::string messy = (folder / "messy.save").string();
    RealFileSystem().WriteAll(messy,
                              "<SaveData><playerSaveData><currency>2e7</currency><levelNo> 3 "
                              "</levelNo></playerSaveData></SaveData>",
                              false);
    std::string out = (folder / "clean.save").string();
    CommandRun run = Save({"rewrite", messy, out});
    ASSERT_EQ(run.code, 0) << run.err;
    // Fields the messy file doesn't name must come out with their defaults, so the expected data
    // starts from those and sets just the two that are given. The spaces around 3 must not matter.
    SaveData expected;
    expected.playerSaveData.emplace();
    expected.playerSaveData->currency = 2e7f;
    expected.playerSaveData->levelNo = 3;
    std::string bytes;
    RealFileSystem().ReadAll(out, bytes);
    EXPECT_EQ(bytes, WriteSaveXml(expected));

    // The golden file is already canonical.
    ASSERT_EQ(Save({"rewrite", Data("every-field.save"), out}).code, 0);
    // The output path already held the file from the first rewrite, so this also shows that an
    // existing save is replaced in full.
    RealFileSystem().ReadAll(out, bytes);
    EXPECT_EQ(bytes, testdata::ReadDataFile("every-field.save"));
}

TEST(SaveCommand, ErrorsNameTheFileAndTheProblem) {
    TempFolder folder;
    std::string broken = (folder / "broken.save").string();
    RealFileSystem().WriteAll(broken, "<SaveData><playerSaveData><levelNo>", false);
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string mentions;
    };
    // The rewrite case reads a good file, so only its output can fail: the folders on the way
    // there are not created.
    const Case cases[] = {
        {{"show", broken}, 1, broken},
        {{"show", (folder / "missing.save").string()}, 1, "no such file"},
        {{"rewrite", Data("default.save"), (folder / "no" / "such" / "folder.save").string()},
         1,
         "folder.save"},
        {{"show"}, 2, "usage"},
        {{"explode", "x"}, 2, "usage"},
        {{}, 2, "usage"},
    };
    for (const Case& c : cases) {
        CommandRun run = Save(c.words);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        // Complaints go to the error stream alone, so a script reading the output never takes one
        // for a save.
        EXPECT_TRUE(run.out.empty());
    }
}

// Asking for help is not a mistake.
TEST(SaveCommand, HelpIsPrintedAndIsNoError) {
    // Help that was asked for goes to standard output with code 0. The same word "usage" after a
    // wrong call goes to the error stream with code 2.
    for (const char* flag : {"--help", "-h", "help"}) {
        CommandRun run = Save({flag});
        EXPECT_EQ(run.code, 0) << flag;
        EXPECT_NE(run.out.find("usage"), std::string::npos) << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

// What is not a regular file is neither read without end nor replaced.
TEST(SaveCommand, DevicesAndFifosAreRefusedAndLeftAsTheyAre) {
    TempFolder folder;
    std::string fifo = (folder / "fifo").string();
    // Nobody writes to this fifo, so a plain open for reading would wait forever. The command has
    // to find out what it is without that.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string device = (folder / "full").string();
    bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 7)) == 0; // like /dev/full
    struct Case {
        std::vector<std::string> words;
        std::string untouched;
    };
    std::vector<Case> cases = {
        {{"show", "/dev/zero"}, "/dev/zero"},
        {{"show", fifo}, fifo},
        {{"rewrite", Data("default.save"), fifo}, fifo},
    };
    // Making a device node usually takes root rights. Without them the case is left out and the
    // others still run.
    if (haveDevice) cases.push_back({{"rewrite", Data("default.save"), device}, device});
    for (const Case& c : cases) {
        // lstat looks at the name itself, so a link put in its place would show up too.
        struct stat before {};
        ASSERT_EQ(::lstat(c.untouched.c_str(), &before), 0);
        CommandRun run = Save(c.words);
        EXPECT_EQ(run.code, 1) << c.words.back();
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
        struct stat after {};
        ASSERT_EQ(::lstat(c.untouched.c_str(), &after), 0);
        // Writing a new file and renaming it over the old one would change the inode. The type
        // bits below also catch a swap that reuses the number.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.untouched;
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << c.untouched;
    }
}

TEST(SaveCommand, AFileLargerThanAnySaveIsRefused) {
    TempFolder folder;
    std::string big = (folder / "big.save").string();
    // 2 << 20 is 2,097,152, so the name alone takes 2 MiB in otherwise well-formed XML. Only the
    // size is left to object to.
    RealFileSystem().WriteAll(
        big, "<SaveData><saveName>" + std::string(2 << 20, 'n') + "</saveName></SaveData>", false);
    CommandRun run = Save({"show", big});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("at most"), std::string::npos) << run.err.substr(0, 300);
    // The message must stay short and not repeat the file's contents.
    EXPECT_LT(run.err.size(), 400u);
}

// A file the game would refuse for its values is still shown, for support to see why.
TEST(SaveCommand, ShowTellsWhyTheGameWouldNotLoadAFile) {
    TempFolder folder;
    std::string file = (folder / "slow.save").string();
    RealFileSystem().WriteAll(
        file, "<SaveData><playerSaveData><AirShipSpeed>NaN</AirShipSpeed></playerSaveData></SaveData>",
        false);
    CommandRun run = Save({"show", file});
    // The warning doesn't turn into a failure: the code stays 0, and since the reason goes to the
    // error stream, the output still parses as JSON.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["playerSaveData"]["AirShipSpeed"]["value"], "NaN");
    EXPECT_NE(run.err.find("playerSaveData/AirShipSpeed"), std::string::npos) << run.err;
}

} // namespace
