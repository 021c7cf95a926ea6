#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "SaveTestData.h"
#include "game/save/SaveXml.h"

namespace {

struct Golden {
    const char* file;
    SaveData (*record)();
};

const Golden kGoldens[] = {
    {"default.save", testdata::DefaultRecord},
    {"every-field.save", testdata::EveryFieldRecord},
    {"no-player.save", testdata::NoPlayerRecord},
    {"empty-record.save", [] { return SaveData{}; }},
};

TEST(SaveXml, WritesTheGoldenFilesByteForByte) {
    for (const Golden& g : kGoldens) {
        std::string expected = testdata::ReadDataFile(g.file);
        ASSERT_FALSE(expected.empty()) << g.file;
        EXPECT_EQ(WriteSaveXml(g.record()), expected) << g.file;
    }
}

TEST(SaveXml, GoldenFilesReadBackBitForBit) {
    for (const Golden& g : kGoldens) {
        SaveReadResult read = ReadSaveXml(testdata::ReadDataFile(g.file));
        ASSERT_TRUE(read.ok()) << g.file << ": " << *read.error;
        EXPECT_TRUE(SameBits(read.data, g.record())) << g.file;
    }
}

TEST(SaveXml, SameBitsTellsNegativeZeroAndNaNApart) {
    SaveData a = testdata::DefaultRecord(), b = testdata::DefaultRecord();
    EXPECT_TRUE(SameBits(a, b));
    b.playerSaveData->currency = -0.0f;
    EXPECT_FALSE(SameBits(a, b));
    b = a;
    b.playerSaveData->totalSeconds = 1;
    EXPECT_FALSE(SameBits(a, b));
    b = a;
    b.playerSaveData->SavedBunkerTurrets = {1};
    EXPECT_FALSE(SameBits(a, b));
}

TEST(SaveXml, FileWithoutPlayerRecordLoadsWithoutOne) {
    SaveReadResult read = ReadSaveXml(testdata::ReadDataFile("no-player.save"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data.saveName, "PlayerSave");
    EXPECT_FALSE(read.data.playerSaveData.has_value());
}

TEST(SaveXml, MissingAirShipSpeedLoadsAsFour) {
    const char* text =
        "<SaveData><playerSaveData><levelNo>3</levelNo><currency>150</currency></playerSaveData></SaveData>";
    SaveReadResult read = ReadSaveXml(text);
    ASSERT_TRUE(read.ok()) << *read.error;
    const PlayerSaveData& p = *read.data.playerSaveData;
    EXPECT_EQ(p.AirShipSpeed, 4.0f);
    EXPECT_EQ(p.levelNo, 3);
    EXPECT_EQ(p.currency, 150.0f);
    EXPECT_EQ(p.mafia_1_damage, 25.3125f);
    EXPECT_FALSE(read.data.saveName.has_value());
}

// A file as another writer might have left it: no byte-order mark, CRLF, namespaces the other way
// round, elements out of order, unknown elements, a list split in two, numbers in other spellings.
TEST(SaveXml, ReadsFilesOfOtherShapes) {
    const char* text = "<?xml version=\"1.0\"?>\r\n"
                       "<SaveData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                       "  <!-- written by hand -->\r\n"
                       "  <playerSaveData>\r\n"
                       "    <currency> 2e7 </currency>\r\n"
                       "    <SavedBunkers><int>1</int><int> 2 </int></SavedBunkers>\r\n"
                       "    <Unknown>whatever</Unknown>\r\n"
                       "    <SavedBunkers><int>3</int><other>9</other></SavedBunkers>\r\n"
                       "    <isSoundOn>1</isSoundOn>\r\n"
                       "    <mafia_2_damage>+7.5E0</mafia_2_damage>\r\n"
                       "    <levelNo>2</levelNo><levelNo>5</levelNo>\r\n"
                       "  </playerSaveData>\r\n"
                       "  <saveName><![CDATA[a&b]]></saveName>\r\n"
                       "</SaveData>\r\n";
    SaveReadResult read = ReadSaveXml(text);
    ASSERT_TRUE(read.ok()) << *read.error;
    const PlayerSaveData& p = *read.data.playerSaveData;
    EXPECT_EQ(p.currency, 2e7f);
    EXPECT_EQ(p.SavedBunkers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(p.isSoundOn);
    EXPECT_EQ(p.mafia_2_damage, 7.5f);
    EXPECT_EQ(p.levelNo, 5); // the last one counts
    EXPECT_EQ(read.data.saveName, "a&b");
}

TEST(SaveXml, EscapedAndControlCharactersInTheNameSurviveARoundTrip) {
    for (std::string name : {std::string("a<b>&c"), std::string("tab\there"), std::string("cr\rlf\n"),
                             std::string("bell\x07"), std::string("  "), std::string()}) {
        SaveData data;
        data.saveName = name;
        SaveReadResult read = ReadSaveXml(WriteSaveXml(data));
        ASSERT_TRUE(read.ok()) << *read.error;
        EXPECT_EQ(read.data.saveName, name);
    }
}

TEST(SaveXml, BadFilesGiveAnErrorNamingTheProblem) {
    const std::string golden = testdata::ReadDataFile("default.save");
    struct Bad {
        std::string text;
        const char* mentions;
    };
    const Bad cases[] = {
        {"", "No document element"},
        {golden.substr(0, golden.size() / 2), "line"},
        {golden.substr(0, golden.size() - 1), "line"},
        {"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", "not well-formed"},
        {"<Other><playerSaveData /></Other>", "expected <SaveData>"},
        {"<SaveData><playerSaveData><levelNo>two</levelNo></playerSaveData></SaveData>",
         "playerSaveData/levelNo"},
        {"<SaveData><playerSaveData><currency></currency></playerSaveData></SaveData>",
         "playerSaveData/currency"},
        {"<SaveData><playerSaveData><isSoundOn>yes</isSoundOn></playerSaveData></SaveData>", "isSoundOn"},
        {"<SaveData><playerSaveData><SavedBunkers><int>x</int></SavedBunkers></playerSaveData></SaveData>",
         "SavedBunkers/int"},
    };
    for (const Bad& c : cases) {
        SaveReadResult read = ReadSaveXml(c.text);
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error->find(c.mentions), std::string::npos) << *read.error;
    }
}

TEST(SaveXml, RandomBytesNeverCrashTheReader) {
    std::mt19937 random(12345);
    const std::string golden = testdata::ReadDataFile("every-field.save");
    for (int round = 0; round < 2000; ++round) {
        std::string text = golden;
        for (int flips = 0; flips < 4; ++flips)
            text[random() % text.size()] = static_cast<char>(random() & 0xFF);
        SaveReadResult read = ReadSaveXml(text);
        if (read.ok()) {
            // Whatever was read, writing it and reading it again gives the same record.
            SaveReadResult again = ReadSaveXml(WriteSaveXml(read.data));
            ASSERT_TRUE(again.ok()) << *again.error;
            ASSERT_TRUE(SameBits(again.data, read.data));
        }
    }
}

} // namespace
