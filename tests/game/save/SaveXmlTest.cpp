/*
 * Checks that save records survive the trip through XML text in both directions: WriteSaveXml must
 * reproduce stored files exactly, and ReadSaveXml must rebuild the same record or report an error.
 * A table of file names and record builders feeds the two golden tests, while the other tests hand
 * the reader literal, generated or damaged text. Records are compared with SameBits where the
 * exact float pattern matters, and ok() is tested before the data of a read is used. The tests
 * share no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "SaveTestData.h"
#include "engine/core/BitCast.h"
#include "game/save/SaveXml.h"

namespace {

struct Golden {
    const char* file;
    // A plain function pointer, so every call builds a fresh record; a lambda fits here only if it
    // captures nothing.
    SaveData (*record)();
};

// Both golden tests walk this table, so a new row is checked for writing and for reading. A change
// to a builder in SaveTestData.h needs its stored file changed to match.
const Golden kGoldens[] = {
    {"default.save", testdata::DefaultRecord},
    {"every-field.save", testdata::EveryFieldRecord},
    {"no-player.save", testdata::NoPlayerRecord},
    {"empty-record.save", [] { return SaveData{}; }},
};

TEST(SaveXml, WritesTheGoldenFilesByteForByte) {
    for (const Golden& g : kGoldens) {
        std::string expected = testdata::ReadDataFile(g.file);
        // ReadDataFile returns an empty string when the file cannot be opened, so this reports a
        // missing file by name instead of as a text mismatch.
        ASSERT_FALSE(expected.empty()) << g.file;
        EXPECT_EQ(WriteSaveXml(g.record()), expected) << g.file;
    }
}

TEST(SaveXml, GoldenFilesReadBackBitForBit) {
    for (const Golden& g : kGoldens) {
        SaveReadResult read = ReadSaveXml(testdata::ReadDataFile(g.file));
        ASSERT_TRUE(read.ok()) << g.file << ": " << *read.error;
        // The every-field record holds a NaN and a negative zero. With == the NaN would differ
        // from itself and -0 would equal 0, hence the bitwise comparison.
        EXPECT_TRUE(SameBits(read.data, g.record())) << g.file;
    }
}

// Other tests here rely on SameBits for their verdict; if it returned true for differing records,
// they would pass without proving anything.
TEST(SaveXml, SameBitsTellsNegativeZeroAndNaNApart) {
    SaveData a = testdata::DefaultRecord(), b = testdata::DefaultRecord();
    EXPECT_TRUE(SameBits(a, b));
    // The default currency is 0, so == would see no change here; only the sign bit differs.
    b.playerSaveData->currency = -0.0f;
    EXPECT_FALSE(SameBits(a, b));
    // Going back to a copy of the first record leaves exactly one differing field for the next
    // check.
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
    // The text has no such element, so this is the member's default, kept in the same way as
    // AirShipSpeed.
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
    // Lists are joined in file order, unlike single values, where the first one stands: {1, 2} and
    // then {3} give {1, 2, 3}. The 9 is left out because its element is not an int.
    EXPECT_EQ(p.SavedBunkers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(p.isSoundOn);
    EXPECT_EQ(p.mafia_2_damage, 7.5f);
    EXPECT_EQ(p.levelNo, 2); // the first one counts
    // Inside CDATA the ampersand is literal text and needs no escaping.
    EXPECT_EQ(read.data.saveName, "a&b");
}

// As the file's own serializer reads it: an element given again is passed over, so the first
// value stands. A second record must never wipe the first (cash 1234 read as 0).
TEST(SaveXml, AnElementGivenTwiceKeepsItsFirstValue) {
    struct Case {
        const char* text;
        int32_t levelNo;
        float currency;
        const char* saveName;
    };
    // Where a row's text lacks the element, the expected levelNo 1 and currency 0 are the
    // defaults. The row with "not read" shows that a repeated element is skipped before its text
    // is parsed, since that text would be refused as a number.
    const Case cases[] = {
        {"<SaveData><playerSaveData><currency>1234</currency></playerSaveData>"
         "<playerSaveData /></SaveData>",
         1, 1234, nullptr},
        {"<SaveData><playerSaveData><currency>1234</currency><levelNo>4</levelNo></playerSaveData>"
         "<playerSaveData><levelNo>9</levelNo></playerSaveData></SaveData>",
         4, 1234, nullptr},
        {"<SaveData><playerSaveData><levelNo>3</levelNo><levelNo>8</levelNo></playerSaveData></SaveData>", 3,
         0, nullptr},
        {"<SaveData><playerSaveData><currency>5</currency><currency>not read</currency></playerSaveData>"
         "</SaveData>",
         1, 5, nullptr},
        {"<SaveData><saveName>First</saveName><saveName>Second</saveName></SaveData>", 1, 0, "First"},
    };
    for (const Case& c : cases) {
        SaveReadResult read = ReadSaveXml(c.text);
        ASSERT_TRUE(read.ok()) << c.text << ": " << *read.error;
        // The row with only names has no player record, so a default one stands in and the two
        // number checks still hold.
        PlayerSaveData p = read.data.playerSaveData.value_or(PlayerSaveData{});
        EXPECT_EQ(p.levelNo, c.levelNo) << c.text;
        EXPECT_EQ(p.currency, c.currency) << c.text;
        // A null saveName means the row makes no claim about the name, not that the name must be
        // absent.
        if (c.saveName) {
            EXPECT_EQ(read.data.saveName, c.saveName) << c.text;
        }
    }
}

// An exact half at the 9th digit is written rounded away from zero, and reads back bit for bit.
TEST(SaveXml, ExactHalvesAreWrittenAwayFromZero) {
    SaveData data = testdata::DefaultRecord();
    // Floats of this size lie 0.0625 apart, so 1000000.13 is nearest to 1000000.125 and reads back
    // to the same bits, although the text is not the exact value.
    data.playerSaveData->currency = engine::BitCast<float>(0x49742402u);       // 1000000.125
    data.playerSaveData->mafia_1_damage = engine::BitCast<float>(0x497423F9u); // 999999.5625
    data.playerSaveData->healthIncrease = engine::BitCast<float>(0xC9742402u); // -1000000.125
    std::string text = WriteSaveXml(data);
    // The tags tie the digits to their field: a bare 1000000.13 would also be found inside the
    // negative healthIncrease.
    EXPECT_NE(text.find("<currency>1000000.13</currency>"), std::string::npos) << text;
    EXPECT_NE(text.find("<mafia_1_damage>999999.563</mafia_1_damage>"), std::string::npos) << text;
    EXPECT_NE(text.find("<healthIncrease>-1000000.13</healthIncrease>"), std::string::npos) << text;
    SaveReadResult read = ReadSaveXml(text);
    ASSERT_TRUE(read.ok()) << *read.error;
    EXPECT_TRUE(SameBits(read.data, data));
}

TEST(SaveXml, EscapedAndControlCharactersInTheNameSurviveARoundTrip) {
    // Each name has its own trap: markup characters, a carriage return that XML parsers turn into
    // a line feed when it stands raw, a control character XML 1.0 does not allow, and spaces that
    // must not be trimmed as they are around numbers. The empty name must come back as a present,
    // empty string, because an absent optional does not compare equal to it.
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
        // A fragment that must occur somewhere in the error, so the wording around it can change
        // freely.
        const char* mentions;
    };
    // An empty currency element is an error, whereas a missing one just leaves the default. For a
    // bad value the message must name the element, in most rows with its parent, as in
    // SavedBunkers/int.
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
    // The fixed seed makes mt19937 give the same sequence on every run, so a failing round can be
    // repeated.
    std::mt19937 random(12345);
    const std::string golden = testdata::ReadDataFile("every-field.save");
    for (int round = 0; round < 2000; ++round) {
        // Starting from the intact text each round keeps the damage to at most four bytes;
        // otherwise it would pile up until hardly anything could still be read.
        std::string text = golden;
        for (int flips = 0; flips < 4; ++flips)
            text[random() % text.size()] = static_cast<char>(random() & 0xFF);
        SaveReadResult read = ReadSaveXml(text);
        // A refused text is a fine outcome here; only an accepted one has more to prove.
        if (read.ok()) {
            // Whatever was read, writing it and reading it again gives the same record.
            SaveReadResult again = ReadSaveXml(WriteSaveXml(read.data));
            ASSERT_TRUE(again.ok()) << *again.error;
            ASSERT_TRUE(SameBits(again.data, read.data));
        }
    }
}

// What a log line shows of a file's text: a short piece, never half a character, no line breaks.
TEST(SaveXml, MessagesQuoteOnlyAPieceOfTheInput) {
    // Up to 40 bytes of the text are kept, and the full size is added once something is cut. In
    // the last row the two-byte character fills bytes 40 and 41, so the cut moves back to 39; the
    // size is 39 + 2 + 4 = 45.
    const std::pair<std::string, std::string> cases[] = {
        {"two", "\"two\""},
        {"line\nbreak\x7F", "\"line\\x0Abreak\\x7F\""},
        {std::string(100000000, 'n'), "\"" + std::string(40, 'n') + "...\" (100000000 bytes)"},
        {std::string(39, 'a') + "\xC3\xAB" + "tail", "\"" + std::string(39, 'a') + "...\" (45 bytes)"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(QuoteForLog(text), quoted);
    // Over a million digits with a trailing x can never be a valid level, so the reader has to
    // build an error about a huge value. The limit below shows that the message carries only a
    // piece of it.
    SaveReadResult read = ReadSaveXml("<SaveData><playerSaveData><levelNo>" + std::string(1 << 20, '7') +
                                      "x</levelNo></playerSaveData></SaveData>");
    ASSERT_FALSE(read.ok());
    EXPECT_LT(read.error->size(), 200u);
}

} // namespace
