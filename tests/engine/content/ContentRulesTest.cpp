// The game's rules over whole files: the layer a component needs, and levels that can be won. Each
// case once passed the checker and then broke the game (a bomb on the wrong layer took all memory,
// a level with nothing to destroy never ended).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorMatch.h"
#include "TestComponents.h"
#include "engine/content/Content.h"

using namespace engine;

namespace {

// HeavyTurret belongs on layer 10. The level rules work on the templates listed in Roster.levels:
// a level needs a Counter on its root and at least one enabled Turret to aim for. The cases below
// break these rules one at a time.
ContentRules Rules() {
    ContentRules rules;
    rules.layers = {{"HeavyTurret", 10}};
    rules.levelList = "Roster.levels";
    rules.levelRoot = "Counter";
    rules.targets = {"Turret"};
    return rules;
}

// A scene whose roster names the level "L", and the level's file.
std::vector<std::pair<std::string, std::string>> Level(const std::string& root) {
    // The root text is pasted in as it stands, so it must be a whole JSON object. The roster entry
    // matters as much as the level file: Rules() names that list as the place where levels are
    // found.
    return {{"main.json", R"({"scene": "Main", "objects": [{"name": "Levels", "components":
                                {"Roster": {"levels": ["L"]}}}]})"},
            {"levels/l.json", R"({"template": "L", "root": )" + root + "}"}};
}

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* file; // empty: no error at all
    const char* objectPath;
    const char* field;
    // Matched as a part of the reported message, whereas file, objectPath and field must be equal
    // to the reported ones.
    const char* message;
};

// Meets both level rules, with a Counter on the root and an enabled Turret below it.
const char* kSoundLevel = R"({"name": "L", "components": {"Counter": {}}, "children": [
    {"name": "Bunker", "components": {"Turret": {}}}]})";

std::vector<Case> Cases() {
    // The number goes into the text as given, so values such as 32 and -1 reach the compile just
    // as an author might write them.
    auto bomb = [](int layer) {
        return std::vector<std::pair<std::string, std::string>>{
            {"bomb.json", R"({"template": "Bomb", "root": {"name": "Bomb", "layer": )" +
                              std::to_string(layer) + R"(, "components": {"HeavyTurret": {}}}})"}};
    };
    // Layer 31 is still within the range and fails for not being 10, while 32 and -1 are outside
    // it and get the other message.
    return {
        {"bomb on its own layer", bomb(10), "", "", "", ""},
        {"bomb on the default layer", bomb(0), "bomb.json", "/Bomb", "layer",
         "an object with a HeavyTurret must be on layer 10, not 0"},
        {"bomb on the sensors layer", bomb(9), "bomb.json", "/Bomb", "layer", "must be on layer 10, not 9"},
        {"bomb on the last layer", bomb(31), "bomb.json", "/Bomb", "layer", "must be on layer 10, not 31"},
        {"bomb beyond the last layer", bomb(32), "bomb.json", "/Bomb", "layer", "out of range"},
        {"bomb on a negative layer", bomb(-1), "bomb.json", "/Bomb", "layer", "out of range"},
        {"sound level", Level(kSoundLevel), "", "", "", ""},
        {"level with no targets",
         Level(R"({"name": "L", "components": {"Counter": {}}, "children": [{"name": "Empty"}]})"),
         "levels/l.json", "/L", "children", "level 'L' has no targets (no Turret): it can never be won"},
        {"level whose only target is switched off",
         Level(R"({"name": "L", "components": {"Counter": {}}, "children": [
             {"name": "B", "components": {"Turret": {"$enabled": false}}}]})"),
         "levels/l.json", "/L", "children", "has no targets"},
        {"level with an empty root", Level(R"({"name": "L"})"), "levels/l.json", "/L", "components",
         "level 'L' has no Counter on its root: it can never end"},
        {"level scaled to nothing",
         Level(R"({"name": "L", "scale": 0, "components": {"Counter": {}}, "children": [
             {"name": "Bunker", "components": {"Turret": {}}}]})"),
         "levels/l.json", "/L", "scale", "a scale of 0 in a level"},
    };
}

class ContentRulesTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ContentRulesTest, BreakingARuleOfPlayIsAnErrorWhereItIsBroken) {
    const Case& c = GetParam();
    Content content;
    // The rules must be in place before Compile, which is where they are checked.
    content.SetRules(Rules());
    for (const auto& [name, text] : c.files) content.AddFile(name, text);
    const bool ok = content.Compile();
    if (!*c.file) {
        EXPECT_TRUE(ok) << content.ErrorReport();
        return;
    }
    EXPECT_FALSE(ok);
    // One matching error is enough: a case that causes further errors still passes.
    EXPECT_TRUE(ReportsErrorAt(content, c.file, c.objectPath, c.field, c.message));
}

INSTANTIATE_TEST_SUITE_P(EveryRule, ContentRulesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may not hold spaces, so CaseName keeps just letters and
                             // digits; two cases must therefore differ in more than spacing or
                             // punctuation.
                             return CaseName(info.param.what);
                         });

TEST(ContentRulesTest, WithoutRulesTheSameFilesPass) {
    Content content;
    // The same empty level root that fails above, and below it a bomb with no layer given. Both
    // compile here because no rules were set.
    for (const auto& [name, text] : Level(R"({"name": "L"})")) content.AddFile(name, text);
    content.AddFile("bomb.json",
                    R"({"template": "Bomb", "root": {"name": "Bomb", "components": {"HeavyTurret": {}}}})");
    EXPECT_TRUE(content.Compile()) << content.ErrorReport();
}
