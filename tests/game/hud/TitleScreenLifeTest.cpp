// The title screen idles the airship and drifts the clouds until the level is on, then puts the
// airship back as it found it.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/screens/TitleScreenLife.h"

TEST(TitleScreenLifeTest, TheAirshipIdlesUntilTheLevelStartsThenRests) {
    test::Battle b;
    TitleScreenLife* life = nullptr;
    engine::Transform* cloud = nullptr;
    {
        engine::CreationScope scope(b.world);
        engine::GameObject* backdrop = b.world.CreateObject("Backdrop");
        cloud = &b.world.CreateObject("Cloud", &backdrop->transform())->transform();
        life = backdrop->AddComponent<TitleScreenLife>();
        life->airship = b.airship->characterHolder;
        life->clouds.emplace_back(cloud);
    }
    engine::vec3 rest = b.airship->characterHolder->localPosition();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        b.Frame();
        moved |= std::fabs(b.airship->characterHolder->localPosition().y - rest.y) > 0.1f;
    }
    EXPECT_TRUE(moved) << "the airship bobs on the title screen";
    EXPECT_GT(cloud->localPosition().x, 1.0f) << "the clouds drift";
    b.game->HasStarted(true);
    b.Frame();
    EXPECT_EQ(b.airship->characterHolder->localPosition(), rest);
}
