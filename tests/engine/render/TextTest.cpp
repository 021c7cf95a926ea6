#include "engine/render/Font.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine::render {
namespace {

TEST(Utf8Test, DecodesGoodTextAndMarksBrokenBytes) {
    // One mark stands for each broken byte, not for each broken sequence: ED A0 80 is three bytes
    // and decodes to three marks, and a good letter next to broken bytes survives.
    constexpr char32_t bad = 0xFFFD;
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> codes;
    };
    const Case cases[] = {
        {"plain", "Go!", {U'G', U'o', U'!'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes (heart)", "\xE2\x99\xA5", {0x2665}},
        {"four bytes", "\xF0\x9F\x92\xA3", {0x1F4A3}},
        {"cut short at the end", "a\xE2\x99", {U'a', bad, bad}},
        {"stray continuation", "\x80z", {bad, U'z'}},
        {"overlong slash", "\xC0\xAF", {bad, bad}},
        {"surrogate half", "\xED\xA0\x80", {bad, bad, bad}},
        {"beyond unicode", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUtf8(c.text), c.codes);
    }
}

class FontSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test measures with fonts
        // that are not there. The folder is glued on at compile time, which needs
        // SKYRAID_CONTENT_DIR to be a string literal.
        if (!fonts.LoadFolder(SKYRAID_CONTENT_DIR "/fonts", error))
            FAIL() << "the fonts that ship in content/fonts do not load: " << error;
    }
    FontSet fonts;
};

TEST_F(FontSetTest, MeasuresWidthByLettersAndHeightByLines) {
    EXPECT_EQ(fonts.Measure("", 32, FontFace::Regular).width, 0.0f);
    TextSize narrow = fonts.Measure("iii", 32, FontFace::Regular);
    TextSize wide = fonts.Measure("WWW", 32, FontFace::Regular);
    EXPECT_GT(narrow.width, 0.0f);
    // Three wide letters must take more than twice the room of three thin ones, which a fixed cell
    // per letter would not give.
    EXPECT_GT(wide.width, narrow.width * 2);
    EXPECT_GT(fonts.Measure("Play", 32, FontFace::Bold).width,
              fonts.Measure("Play", 32, FontFace::Regular).width);

    // Twice the size, twice the width; a second line adds a line, the widest line counts.
    TextSize one = fonts.Measure("Level 12", 32, FontFace::Regular);
    TextSize big = fonts.Measure("Level 12", 64, FontFace::Regular);
    EXPECT_NEAR(big.width, one.width * 2, 0.01f);
    // The second line is the shorter one, so the width must stay that of "Level 12" while the
    // height doubles.
    TextSize two = fonts.Measure("Level 12\nok", 32, FontFace::Regular);
    EXPECT_FLOAT_EQ(two.width, one.width);
    EXPECT_FLOAT_EQ(two.height, one.height * 2);
    EXPECT_FLOAT_EQ(one.height, fonts.Face(FontFace::Regular).LineHeight(32));
}

std::u32string Joined(const std::vector<TextLine>& lines) {
    std::u32string out;
    for (const TextLine& line : lines) {
        // The bar goes in once there is text before it, so "Win!", an empty line and "Next" join
        // as "Win!||Next".
        if (!out.empty()) out += U'|';
        out.append(line.codes.begin(), line.codes.end());
    }
    return out;
}

TEST_F(FontSetTest, WrapBreaksBetweenWordsAndKeepsEveryLineInside) {
    const float size = 30;
    float word = fonts.Measure("steer", size, FontFace::Regular).width;
    // Derived from a measured word, so the limit follows the font instead of fixing a pixel count.
    float wrap = word * 2.2f; // room for two short words a line
    auto lines = fonts.Layout("Drag to steer the airship", size, FontFace::Regular, wrap);
    ASSERT_GT(lines.size(), 1u);
    for (const TextLine& line : lines) {
        EXPECT_LE(line.width, wrap);
        // Stops the test here, because front() and back() on an empty vector are undefined.
        ASSERT_FALSE(line.codes.empty());
        EXPECT_NE(line.codes.front(), U' ') << "a wrapped line starts with a space";
        EXPECT_NE(line.codes.back(), U' ') << "a wrapped line ends with a space";
    }
    EXPECT_EQ(Joined(lines), U"Drag to|steer the|airship");

    struct Case {
        const char* what;
        std::string text;
        // Zero turns wrapping off, and then the line breaks in the text alone start new lines.
        float wrap;
        std::u32string lines;
    };
    const Case cases[] = {
        {"no wrap keeps one line", "Drag to steer the airship", 0, U"Drag to steer the airship"},
        {"line breaks stay, blank lines too", "Win!\n\nNext", 0, U"Win!||Next"},
        {"empty text is one empty line", "", 100, U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Joined(fonts.Layout(c.text, size, FontFace::Regular, c.wrap)), c.lines);
    }

    // A word wider than the line splits between letters, losing none.
    auto split = fonts.Layout("Airship", size, FontFace::Regular, word * 0.8f);
    ASSERT_GT(split.size(), 1u);
    // Gathered without a separator, so a letter lost or doubled at a split shows in the
    // comparison.
    std::u32string letters;
    for (const TextLine& line : split) {
        EXPECT_LE(line.width, word * 0.8f);
        letters.append(line.codes.begin(), line.codes.end());
    }
    EXPECT_EQ(letters, U"Airship");

    // A letter wider than the line still shows, one a line, rather than looping forever.
    auto narrow = fonts.Layout("WW", size, FontFace::Regular, 1.0f);
    EXPECT_EQ(Joined(narrow), U"W|W");

    TextSize measured = fonts.Measure("Drag to steer the airship", size, FontFace::Regular, wrap);
    // Measure must wrap as Layout did above: three lines, hence three line heights.
    EXPECT_FLOAT_EQ(measured.height, 3 * fonts.Face(FontFace::Regular).LineHeight(size));
    EXPECT_LE(measured.width, wrap);
}

TEST_F(FontSetTest, AtlasGivesEachLetterItsOwnPlaceOnce) {
    GlyphAtlas atlas(fonts);
    const GlyphEntry* a = atlas.Get(FontFace::Regular, U'A');
    const GlyphEntry* b = atlas.Get(FontFace::Regular, U'B');
    const GlyphEntry* boldA = atlas.Get(FontFace::Bold, U'A');
    // Stops before the checks below follow a null entry.
    ASSERT_TRUE(a && b && boldA);
    // A repeated request returns the same entry even though two letters were added since, so it
    // takes no second place.
    EXPECT_EQ(atlas.Get(FontFace::Regular, U'A'), a);
    auto overlap = [](const GlyphEntry* p, const GlyphEntry* q) {
        // The comparisons are strict, so two places that share an edge do not overlap: 0 to 0.1
        // and 0.1 to 0.2 are apart.
        return p->uvMin.x < q->uvMax.x && q->uvMin.x < p->uvMax.x && p->uvMin.y < q->uvMax.y &&
               q->uvMin.y < p->uvMax.y;
    };
    EXPECT_FALSE(overlap(a, b));
    // The face is part of the key: the bold A needs its own place beside the regular one.
    EXPECT_FALSE(overlap(a, boldA));
    EXPECT_GT(a->size.x, 0.0f);
    EXPECT_EQ(atlas.Get(FontFace::Regular, U' ')->size, glm::vec2(0.0f)); // a space draws nothing

    // The letter's field is bright inside and dark outside it.
    int x = static_cast<int>((a->uvMin.x + a->uvMax.x) * 0.5f * GlyphAtlas::kSize);
    int top = static_cast<int>(a->uvMin.y * GlyphAtlas::kSize);
    // Pixels lie row by row, kSize to a row. The probe is the top row of the place, above the
    // letter's strokes, so it must be dark.
    EXPECT_LT(atlas.Pixels()[static_cast<std::size_t>(top) * GlyphAtlas::kSize + x], 40);
}

TEST_F(FontSetTest, FullAtlasRefusesThenStartsAfreshAfterReset) {
    GlyphAtlas atlas(fonts);
    int added = 0;
    char32_t code = 0x4E00; // letters DejaVu lacks each draw as a box, all the same size
    // The code moves on with each request, since asking for a known letter would return its old
    // entry and fill nothing.
    while (atlas.Get(FontFace::Regular, code++) != nullptr) {
        ++added;
        // Bounds the loop. From 0x4E00, 20000 steps reach 0x9C20, still within the same block of
        // ideographs.
        ASSERT_LT(added, 20000) << "the atlas never filled up";
    }
    EXPECT_GT(added, 200); // room for far more letters than a screen uses
    atlas.Reset();
    EXPECT_NE(atlas.Get(FontFace::Regular, U'Z'), nullptr);
}

TEST(FontTest, LoadFailuresNameTheFile) {
    std::string error;
    Font font;
    EXPECT_FALSE(font.Load("/no/such/dir/Missing.ttf", error));
    EXPECT_NE(error.find("/no/such/dir/Missing.ttf"), std::string::npos) << error;
    EXPECT_FALSE(font.Loaded());

    std::string path = ::testing::TempDir() + "not_a_font.ttf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "this is a text file, not a font";
    // Emptied so that the text searched next can come from the second load alone.
    error.clear();
    EXPECT_FALSE(font.Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // This file exists and can be read, so the message has to tell a wrong format from a missing
    // file.
    EXPECT_NE(error.find("TrueType"), std::string::npos) << error;
    std::remove(path.c_str());

    // A font that failed to load measures as nothing instead of crashing the layout.
    EXPECT_EQ(font.Advance(U'A', 32), 0.0f);
}

// The rasteriser trusts every offset in a font: a font cut short, or damaged as the fuzzer found
// them, is refused with the file named before any glyph is read, and the good font still measures.
TEST(FontTest, ADamagedFontIsNamedAndNeverRead) {
    std::ifstream in(SKYRAID_CONTENT_DIR "/fonts/DejaVuSans.ttf", std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Font font;
    std::string error;
    ASSERT_TRUE(font.LoadBytes(good, "DejaVuSans.ttf", error)) << error;
    EXPECT_GT(font.Advance(U'A', 32), 0.0f);
    for (size_t cut : {size_t{12}, size_t{200}, size_t{3000}, good.size() / 2, good.size() - 1}) {
        EXPECT_FALSE(font.LoadBytes(good.substr(0, cut), "cut.ttf", error)) << cut;
        EXPECT_NE(error.find("cut.ttf: damaged"), std::string::npos) << cut << ": " << error;
        EXPECT_EQ(font.Advance(U'A', 32), 0.0f);
    }
    for (const char* found : {"damaged-1.ttf", "damaged-2.ttf"}) {
        std::ifstream bad(std::string(SKYRAID_SOURCE_DIR "/fuzz/corpus/font_loader/") + found,
                          std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << found;
        EXPECT_FALSE(font.LoadBytes(bytes, found, error)) << found;
        EXPECT_NE(error.find(std::string(found) + ": damaged"), std::string::npos) << error;
    }
}

TEST(FontTest, AContentFolderWithoutTheFontsNamesTheMissingFile) {
    std::string error;
    FontSet fonts;
    EXPECT_FALSE(fonts.LoadFolder("/no/such/content/fonts", error));
    EXPECT_NE(error.find("/no/such/content/fonts/DejaVuSans.ttf"), std::string::npos) << error;
}

} // namespace
} // namespace engine::render
