// The scripted pilot's file: steps in frame order, comments and blank lines skipped, and a bad line
// named by its number.

#include <gtest/gtest.h>

#include "app/PlayScript.h"

namespace {

TEST(PlayScriptTest, ReadsStepsInFrameOrder) {
    std::string error;
    auto script =
        ParsePlayScript("# a flight\n\n60 up 390 930\n30 tap 360 980  # Play\n40 key W\n45 shot a.png\n"
                        "30 down 1 2\n90 win\n",
                        "f.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 6u);
    EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::Tap); // same frame: file order kept
    EXPECT_EQ(script->steps[1].kind, ScriptStep::Kind::Down);
    EXPECT_FLOAT_EQ(script->steps[0].y, 980);
    EXPECT_EQ(script->steps[2].text, "W");
    EXPECT_EQ(script->lastFrame(), 90);
}

TEST(PlayScriptTest, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"10 tap 1\n", "f.txt:1:"},  {"\n10 fly 1 2\n", "f.txt:2:"},        {"tap 1 2\n", "f.txt:1:"},
        {"0 tap 1 2\n", "f.txt:1:"}, {"10 shot a.png extra\n", "f.txt:1:"}, {"10 up x 2\n", "f.txt:1:"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParsePlayScript(c.text, "f.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    }
}

} // namespace
