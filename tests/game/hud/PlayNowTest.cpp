// The start panel's "PLAY NOW!" banner: called up by a newly opened level.

#include <gtest/gtest.h>

#include <memory>

#include "Battle.h"
#include "game/hud/PlayNow.h"

namespace {

// The main scene as far as the banner knows it, loaded afresh with the level reached.
struct Scene {
    Scene(int32_t levelReached, bool fresh) {
        if (fresh) PlayNow::shownForLevel = 0; // the program just started
        battle.game->levelNo = levelReached;
        engine::GameObject* holder = battle.world.CreateObject("PlayNow");
        banner = battle.world.CreateObject("Banner", &holder->transform());
        banner->SetActive(false);
        holder->AddComponent<PlayNow>()->Collection = banner;
        battle.Frames(2);
    }
    bool BannerUp() const { return banner->activeSelf(); }
    test::Battle battle;
    engine::GameObject* banner = nullptr;
};

} // namespace

TEST(PlayNowTest, TheBannerComesUpWhenTheSceneStartsWithANewLevelOpen) {
    EXPECT_FALSE(Scene(3, true).BannerUp()) << "not at launch";
    EXPECT_FALSE(Scene(3, false).BannerUp()) << "not after a level lost, retried or replayed";
    EXPECT_TRUE(Scene(4, false).BannerUp()) << "a win opened level 4";
    EXPECT_FALSE(Scene(4, false).BannerUp()) << "only for the first start at the new level";
}

TEST(PlayNowTest, ALevelOpenedMidSceneWaitsForTheNextScene) {
    Scene scene(5, true);
    scene.battle.game->levelNo = 6;
    scene.battle.Frames(2);
    EXPECT_FALSE(scene.BannerUp()) << "the start panel behind the win panel stays as it is";
}
