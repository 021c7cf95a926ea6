// A component authored with "$enabled": false is built switched off (an enemy's path follower waits
// for the unit to send it on its way); anything but a bool there is an error.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"

using namespace engine;
using namespace contenttest;

TEST(ComponentSwitchTest, AComponentAuthoredOffIsBuiltOffAndTheOthersOn) {
    Content content;
    content.AddFile("unit.json", R"({"template": "Unit", "root": {"name": "Unit", "components": {
        "Counter": {"$enabled": false, "count": 2}, "Counter#spare": {"count": 5}}}})");
    ASSERT_TRUE(content.Compile()) << content.ErrorReport();
    World world;
    GameObject* unit = world.Instantiate(*content.FindTemplate("Unit"));
    std::vector<Counter*> counters;
    unit->GetComponents(counters);
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_FALSE(counters[0]->enabled());
    EXPECT_EQ(counters[0]->count, 2) << "its fields are set all the same";
    EXPECT_TRUE(counters[1]->enabled());
    world.RunFrame(1.0f / 60);
    EXPECT_FALSE(counters[0]->enabled()) << "the first frame does not switch it on";
}

TEST(ComponentSwitchTest, ASwitchThatIsNotABoolIsAnError) {
    Content content;
    content.AddFile("unit.json", R"({"template": "Unit", "root": {"name": "Unit", "components": {
        "Counter": {"$enabled": "no"}}}})");
    EXPECT_FALSE(content.Compile());
    ASSERT_EQ(content.errors().size(), 1u);
    EXPECT_EQ(content.errors()[0].ToString(),
              "unit.json: /Unit: Counter.$enabled: expected bool, got string \"no\"");
}
