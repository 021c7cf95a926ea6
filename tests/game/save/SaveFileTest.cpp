#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "FaultyFileSystem.h"
#include "SaveTestData.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveXml.h"

namespace {

using testdata::FaultyFileSystem;
using testdata::TempFolder;

std::string Contents(const std::filesystem::path& file) {
    std::string bytes;
    EXPECT_FALSE(RealFileSystem().ReadAll(file, bytes).has_value()) << file;
    return bytes;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveFile, WriteThenReadGivesTheSameRecord) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    SaveData record = testdata::EveryFieldRecord();
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, record).has_value());
    EXPECT_EQ(Contents(file), testdata::ReadDataFile("every-field.save"));
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"PlayerSave.save"}); // no temporary left

    SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
    ASSERT_EQ(read.status, SaveFileStatus::Loaded) << read.error;
    EXPECT_TRUE(SameBits(read.data, record));
}

TEST(SaveFile, MissingFileIsReportedAsMissing) {
    TempFolder folder;
    EXPECT_EQ(ReadSaveFile(RealFileSystem(), folder / "none.save").status, SaveFileStatus::Missing);
}

// A save that dies half way (the write stops, or the rename never happens) must leave the
// player's previous file exactly as it was.
TEST(SaveFile, FailedSaveLeavesTheOldFileIntact) {
    for (bool failWrite : {true, false}) {
        TempFolder folder;
        std::filesystem::path file = folder / "PlayerSave.save";
        ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::DefaultRecord()).has_value());
        const std::string before = Contents(file);

        FaultyFileSystem faulty;
        faulty.failWriteHalfWay = failWrite;
        faulty.failRename = !failWrite;
        FsError error = WriteSaveFile(faulty, file, testdata::EveryFieldRecord());
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("PlayerSave.save"), std::string::npos) << *error;
        EXPECT_EQ(Contents(file), before);
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"PlayerSave.save"});
        EXPECT_EQ(faulty.renames, failWrite ? 0 : 1);
    }
}

TEST(SaveFile, LeftoverTemporaryFromAKilledSaveIsHarmless) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::DefaultRecord()).has_value());
    FaultyFileSystem faulty;
    faulty.failWriteHalfWay = true;
    faulty.failRemove = true; // killed before it could clean up
    ASSERT_TRUE(WriteSaveFile(faulty, file, testdata::EveryFieldRecord()).has_value());

    SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
    ASSERT_EQ(read.status, SaveFileStatus::Loaded);
    EXPECT_TRUE(SameBits(read.data, testdata::DefaultRecord()));
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::EveryFieldRecord()).has_value());
    EXPECT_EQ(Contents(file), testdata::ReadDataFile("every-field.save"));
}

TEST(SaveFile, BadFileIsKeptAsideWithATimeStampNeverDeleted) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    const std::string golden = testdata::ReadDataFile("default.save");
    for (const std::string& bad : {golden.substr(0, 300), std::string("\x01\x02garbage\xFF")}) {
        ASSERT_FALSE(RealFileSystem().WriteAll(file, bad, false).has_value());
        SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
        ASSERT_EQ(read.status, SaveFileStatus::Bad);
        EXPECT_NE(read.error.find(file.string()), std::string::npos) << read.error;

        auto when = std::chrono::system_clock::from_time_t(1700000000); // 2023-11-14 22:13:20 UTC
        KeptBadFile kept = KeepBadSaveFile(RealFileSystem(), file, read.error, when);
        ASSERT_TRUE(kept.kept) << kept.logLine;
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(Contents(kept.keptAs), bad);
        EXPECT_NE(kept.logLine.find(file.string()), std::string::npos) << kept.logLine;
        EXPECT_NE(kept.logLine.find(kept.keptAs.string()), std::string::npos) << kept.logLine;
    }
    // The second bad file in the same second does not overwrite the first.
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"PlayerSave.save.bad-20231114T221320Z",
                                                                "PlayerSave.save.bad-20231114T221320Z-2"}));
}

TEST(SaveFile, BadFileThatCannotBeMovedStaysAndSaysSo) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    ASSERT_FALSE(RealFileSystem().WriteAll(file, "garbage", false).has_value());
    FaultyFileSystem faulty;
    faulty.failRename = true;
    KeptBadFile kept = KeepBadSaveFile(faulty, file, "save file x: broken", std::chrono::system_clock::now());
    EXPECT_FALSE(kept.kept);
    EXPECT_EQ(Contents(file), "garbage");
    EXPECT_NE(kept.logLine.find("not be written over"), std::string::npos) << kept.logLine;
}

TEST(SaveFile, OnlyPlainSaveNamesBecomeFileNames) {
    struct Case {
        std::optional<std::string> saveName;
        const char* fileName;
    };
    const Case cases[] = {
        {"PlayerSave", "PlayerSave.save"},
        {"Zo\xC3\xAB & Max <1>", "Zo\xC3\xAB & Max <1>.save"},
        {"slot.2", "slot.2.save"},
        {std::nullopt, "PlayerSave.save"},
        {"", "PlayerSave.save"},
        {"../../etc/passwd", "PlayerSave.save"},
        {"a/b", "PlayerSave.save"},
        {"/abs", "PlayerSave.save"},
        {"a\\b", "PlayerSave.save"},
        {"..", "PlayerSave.save"},
        {"x..y", "PlayerSave.save"},
        {std::string("nul\0byte", 8), "PlayerSave.save"},
        {"line\nbreak", "PlayerSave.save"},
        {std::string(201, 'a'), "PlayerSave.save"},
        {std::string(200, 'a'), nullptr},
    };
    for (const Case& c : cases) {
        std::string note;
        std::filesystem::path file = SaveFilePath("/data", c.saveName, &note);
        std::string expected = c.fileName ? c.fileName : *c.saveName + ".save";
        EXPECT_EQ(file, std::filesystem::path("/data") / expected);
        EXPECT_EQ(note.empty(), expected != "PlayerSave.save" || c.saveName == "PlayerSave")
            << (c.saveName ? *c.saveName : "(none)");
    }
}

} // namespace
