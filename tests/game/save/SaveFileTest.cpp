#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "FaultyFileSystem.h"
#include "SaveTestData.h"
#include "engine/core/BitCast.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveXml.h"

namespace {

using testdata::FaultyFileSystem;
using testdata::TempFolder;

// Reads through the real file system even in tests that use a faulty one, so a switched-on failure
// cannot distort the check. A failed read is recorded without stopping the test.
std::string Contents(const std::filesystem::path& file) {
    std::string bytes;
    EXPECT_TRUE(RealFileSystem().ReadAll(file, bytes).ok()) << file;
    return bytes;
}

// Gives names without the folder and counts subfolders and special nodes too, so a comparison with
// an exact list also catches a temporary left behind.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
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

    // The record holds values no game reaches (a speed of 2E+07, bomb level -3): the game would
    // not play with it, but every field is read back as written.
    SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
    ASSERT_EQ(read.status, SaveFileStatus::Bad);
    EXPECT_TRUE(read.valuesRead);
    EXPECT_TRUE(SameBits(read.data, record));

    SaveData playable = testdata::DefaultRecord();
    playable.playerSaveData->currency = kMostCash;
    playable.playerSaveData->AirShipSpeed = 6.25f;
    playable.playerSaveData->mafia_1_damage = engine::BitCast<float>(0x49742402u);
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, playable).has_value());
    read = ReadSaveFile(RealFileSystem(), file);
    ASSERT_EQ(read.status, SaveFileStatus::Loaded) << read.error;
    EXPECT_TRUE(SameBits(read.data, playable));
}

// An absent file has a status of its own, which lets a caller tell a first start from a save that
// is there but cannot be used.
TEST(SaveFile, MissingFileIsReportedAsMissing) {
    TempFolder folder;
    EXPECT_EQ(ReadSaveFile(RealFileSystem(), folder / "none.save").status, SaveFileStatus::Missing);
}

// A save that dies half way (the write stops, or the rename never happens) must leave the
// player's previous file exactly as it was.
TEST(SaveFile, FailedSaveLeavesTheOldFileIntact) {
    // One pass for each way to fail: true stops the write half way, false lets the write finish
    // and fails the rename.
    for (bool failWrite : {true, false}) {
        TempFolder folder;
        std::filesystem::path file = folder / "PlayerSave.save";
        ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::DefaultRecord()).has_value());
        const std::string before = Contents(file);

        // The first save went through the real file system, so the counters of this one cover just
        // the failing save.
        FaultyFileSystem faulty;
        faulty.failWriteHalfWay = failWrite;
        faulty.failRename = !failWrite;
        FsError error = WriteSaveFile(faulty, file, testdata::EveryFieldRecord());
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("PlayerSave.save"), std::string::npos) << *error;
        EXPECT_EQ(Contents(file), before);
        // The half-way failure really puts half of the bytes on disk, so a single name here means
        // that the partial temporary was removed again.
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"PlayerSave.save"});
        // A failed write has to return before the rename, giving 0. In the other pass the rename
        // is counted before it fails, giving 1.
        EXPECT_EQ(faulty.renames, failWrite ? 0 : 1);
    }
}

TEST(SaveFile, LeftoverTemporaryFromAKilledSaveIsHarmless) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::DefaultRecord()).has_value());
    FaultyFileSystem faulty;
    faulty.failWriteHalfWay = true;
    // Without this switch the failed save would remove its temporary, as the test above expects,
    // and there would be no leftover to test.
    faulty.failRemove = true; // killed before it could clean up
    ASSERT_TRUE(WriteSaveFile(faulty, file, testdata::EveryFieldRecord()).has_value());

    // The leftover holds part of a different record, so reading the default record back shows that
    // the reader did not pick it up.
    SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
    ASSERT_EQ(read.status, SaveFileStatus::Loaded);
    EXPECT_TRUE(SameBits(read.data, testdata::DefaultRecord()));
    // The next save must succeed with the leftover still in the folder, and the result must be the
    // whole new file, not a mix with old bytes.
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::EveryFieldRecord()).has_value());
    EXPECT_EQ(Contents(file), testdata::ReadDataFile("every-field.save"));
}

TEST(SaveFile, BadFileIsKeptAsideWithATimeStampNeverDeleted) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    const std::string golden = testdata::ReadDataFile("default.save");
    // One sample is a real save cut after 300 bytes, the other is not XML at all. Both have to
    // take the same path through Bad and being kept aside.
    for (const std::string& bad : {golden.substr(0, 300), std::string("\x01\x02garbage\xFF")}) {
        ASSERT_FALSE(RealFileSystem().WriteAll(file, bad, false).has_value());
        SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
        ASSERT_EQ(read.status, SaveFileStatus::Bad);
        EXPECT_NE(read.error.find(file.string()), std::string::npos) << read.error;

        // A fixed time makes the kept names predictable, so the exact list at the end can be
        // written down.
        auto when = std::chrono::system_clock::from_time_t(1700000000); // 2023-11-14 22:13:20 UTC
        KeptBadFile kept = KeepBadSaveFile(RealFileSystem(), file, read.error, when);
        ASSERT_TRUE(kept.kept) << kept.logLine;
        // The file is moved and not copied, which frees the path for the second pass and for the
        // next save.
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
    // The look at the new name still works here, so the move itself is the step that fails.
    faulty.failRename = true;
    KeptBadFile kept = KeepBadSaveFile(faulty, file, "save file x: broken", std::chrono::system_clock::now());
    EXPECT_FALSE(kept.kept);
    EXPECT_EQ(Contents(file), "garbage");
    // With the bad file still at the save path, a later save would destroy it, so the log line has
    // to say that it will not be written over.
    EXPECT_NE(kept.logLine.find("not be written over"), std::string::npos) << kept.logLine;
}

// Keeping a bad file aside must never take the place of one kept before, even when the system
// cannot say whether that name is taken.
TEST(SaveFile, KeepingABadFileAsideNeverReplacesAnother) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    ASSERT_FALSE(RealFileSystem().WriteAll(file, "garbage", false).has_value());
    FaultyFileSystem faulty;
    // This part of a name occurs in the kept-aside names and not in PlayerSave.save, so the
    // failure hits the check for a free name and leaves the save file itself visible.
    faulty.failLookAt = ".bad-";
    KeptBadFile kept = KeepBadSaveFile(faulty, file, "save file x: broken", std::chrono::system_clock::now());
    EXPECT_FALSE(kept.kept);
    EXPECT_NE(kept.logLine.find("Input/output error"), std::string::npos) << kept.logLine;
    EXPECT_EQ(Contents(file), "garbage");
    // No rename was even tried. An unknown answer counts as a name that may be taken, because a
    // rename on POSIX replaces an existing file silently.
    EXPECT_EQ(faulty.renames, 0);
}

TEST(SaveFile, OnlyPlainSaveNamesBecomeFileNames) {
    // An absent saveName stands for a record without a name. A null fileName means that the
    // expected name is saveName with .save added.
    struct Case {
        std::optional<std::string> saveName;
        const char* fileName;
    };
    // The last rows mark the length limit: 201 letters fall back to the default name, while 200
    // are kept. The row with a zero byte passes its length, 8, because the string would otherwise
    // end at the zero.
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
        {std::string(100000, 'b') + "\n", "PlayerSave.save"},
        {std::string(200, 'a'), nullptr},
    };
    for (const Case& c : cases) {
        std::string note;
        std::filesystem::path file = SaveFilePath("/data", c.saveName, &note);
        std::string expected = c.fileName ? c.fileName : *c.saveName + ".save";
        EXPECT_EQ(file, std::filesystem::path("/data") / expected);
        // A record without a name is normal (every first start): only a name that cannot be used
        // is worth a line, and the line quotes it in part.
        bool usable = !c.saveName || expected != "PlayerSave.save" || c.saveName == "PlayerSave";
        // For "a/b" the expected name is the default although another was asked for, so usable is
        // false and a note is required. For the 200 letters the expected name is their own, so the
        // note must stay empty.
        EXPECT_EQ(note.empty(), usable) << (c.saveName ? *c.saveName : "(none)");
        // The row with 100000 letters is what tests this bound, since quoting that name in full
        // would go far past it.
        EXPECT_LT(note.size(), 200u) << note;
    }
}

// Values with which the game cannot be played: the file is bad, and the error names the field.
TEST(SaveFile, ValuesThatWouldStopTheGameMakeABadFile) {
    struct Case {
        const char* element;
        const char* text;
    };
    const Case cases[] = {
        {"AirShipSpeed", "NaN"},
        {"AirShipSpeed", "INF"},
        {"AirShipSpeed", "-INF"},
        {"AirShipSpeed", "-4"},
        {"AirShipSpeed", "0"},
        {"AirShipSpeed", "1E+30"},
        {"currency", "NaN"},
        {"currency", "INF"},
        {"currency", "-INF"},
        {"fillableImage", "NaN"},
        {"fillableImage", "-0.5"},
        {"fillableImage", "1.5"},
        {"levelNo", "0"},
        {"levelNo", "-3"},
        {"AirShipSetted", "-1"},
        {"AirShipSetted", "3"},
        {"BombLevel", "0"},
        {"SpeedLevel", "-2147483648"},
        // Past these the game's sums would overflow or lose coins, or the airship would not move.
        {"AirShipSpeed", "1E-30"},
        {"currency", "3E+15"},
        {"currency", "-1E+09"},
        {"levelNo", "2147483647"},
        {"levelNo", "100001"},
        {"levelNoText", "2147483647"},
        {"Turret_1_level", "2147483647"},
        {"Turret_4_level", "201"},
        {"BombLevel", "201"},
        {"totalSeconds", "2147483647"},
    };
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    for (const Case& c : cases) {
        std::string text = fmt::format("<SaveData><playerSaveData><{0}>{1}</{0}></playerSaveData></SaveData>",
                                       c.element, c.text);
        ASSERT_FALSE(RealFileSystem().WriteAll(file, text, false).has_value());
        SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
        EXPECT_EQ(read.status, SaveFileStatus::Bad) << text;
        EXPECT_NE(read.error.find(std::string("playerSaveData/") + c.element), std::string::npos)
            << read.error;
        EXPECT_NE(read.error.find(file.string()), std::string::npos) << read.error;
    }
    // Values the game makes or copes with still load.
    const Case fine[] = {
        {"AirShipSpeed", "4"},     {"AirShipSpeed", "37.5"},       {"currency", "-250"},
        {"currency", "1E+07"},     {"fillableImage", "0"},         {"fillableImage", "1"},
        {"levelNo", "100000"},     {"AirShipSetted", "2"},         {"mafia_4_damage", "INF"},
        {"healthIncrease", "NaN"}, {"totalSeconds", "-1"},         {"Turret_1_level", "200"},
        {"AirShipSpeed", "0.1"},   {"totalSeconds", "1000000000"},
    };
    for (const Case& c : fine) {
        std::string text = fmt::format("<SaveData><playerSaveData><{0}>{1}</{0}></playerSaveData></SaveData>",
                                       c.element, c.text);
        ASSERT_FALSE(RealFileSystem().WriteAll(file, text, false).has_value());
        SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
        EXPECT_EQ(read.status, SaveFileStatus::Loaded) << text << ": " << read.error;
    }
}

// No save the game writes comes near a mebibyte; a larger file is refused unread, not parsed.
TEST(SaveFile, AFileLargerThanAnySaveIsBad) {
    TempFolder folder;
    std::filesystem::path file = folder / "PlayerSave.save";
    // The text is well-formed XML with 3 << 20, or 3145728, letters in the name, so its size is
    // the reason left to refuse it.
    std::string huge = "<SaveData><saveName>" + std::string(3 << 20, 'n') + "</saveName></SaveData>";
    ASSERT_FALSE(RealFileSystem().WriteAll(file, huge, false).has_value());
    SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
    EXPECT_EQ(read.status, SaveFileStatus::Bad);
    EXPECT_NE(read.error.find("at most"), std::string::npos) << read.error.substr(0, 300);
    // The error must stay short too, so it cannot quote the content of the file.
    EXPECT_LT(read.error.size(), 400u);
}

// Only a regular file is ever renamed over: a FIFO, a device or a folder at the path stays.
TEST(SaveFile, WritingNeverReplacesWhatIsNotARegularFile) {
    TempFolder folder;
    std::filesystem::path fifo = folder / "fifo.save", device = folder / "device.save",
                          dir = folder / "dir.save";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Making a device node usually needs extra rights. Where the system refuses, the device case
    // is left out and the test does not fail.
    bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    std::filesystem::create_directory(dir);
    for (const std::filesystem::path& path : {fifo, device, dir}) {
        if (path == device && !haveDevice) continue;
        struct stat before {};
        // lstat describes the node at the path itself and does not follow a link, which is what a
        // rename would replace.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        FsError error = WriteSaveFile(RealFileSystem(), path, testdata::DefaultRecord());
        ASSERT_TRUE(error.has_value()) << path;
        EXPECT_NE(error->find("not a regular file"), std::string::npos) << *error;
        EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // The mask keeps the kind of node and drops the permission bits. The inode is compared as
        // well, because a new node of the same kind would pass the first check.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << path;
        EXPECT_EQ(after.st_ino, before.st_ino) << path;
    }
    std::vector<std::string> expected = {"dir.save", "fifo.save"};
    // FilesIn returns sorted names and "device.save" sorts before "dir.save", so it goes in at the
    // front.
    if (haveDevice) expected.insert(expected.begin(), "device.save");
    EXPECT_EQ(FilesIn(folder.path()), expected); // no temporary left behind
}

// Reading what is not a regular file never blocks and never reads without end; the system's
// refusals are told apart from a bad file, which alone may be kept aside.
TEST(SaveFile, WhatTheSystemCannotGiveIsUnreadableNotBad) {
    TempFolder folder;
    std::filesystem::path fifo = folder / "fifo.save", dir = folder / "dir.save", zero = folder / "zero.save";
    // Nothing opens this FIFO for writing, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(dir);
    bool haveZero = ::mknod(zero.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0; // endless zeros
    struct Case {
        std::filesystem::path path;
        const char* mentions;
    };
    // /dev/zero is already there on the system, so reading a device is tested even where mknod is
    // refused.
    std::vector<Case> cases = {{fifo, "FIFO"}, {dir, "folder"}, {"/dev/zero", "device"}};
    if (haveZero) cases.push_back({zero, "device"});
    for (const Case& c : cases) {
        SaveFileRead read = ReadSaveFile(RealFileSystem(), c.path);
        EXPECT_EQ(read.status, SaveFileStatus::Unreadable) << c.path;
        EXPECT_NE(read.error.find(c.mentions), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.path.string()), std::string::npos) << read.error;
    }
    FaultyFileSystem faulty;
    faulty.failRead = "cannot read: Input/output error";
    std::filesystem::path file = folder / "PlayerSave.save";
    // The file is a good save, so the Unreadable status below can come from the switched-on read
    // error alone.
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), file, testdata::DefaultRecord()).has_value());
    SaveFileRead read = ReadSaveFile(faulty, file);
    EXPECT_EQ(read.status, SaveFileStatus::Unreadable);
    EXPECT_NE(read.error.find("Input/output error"), std::string::npos) << read.error;
}

} // namespace
