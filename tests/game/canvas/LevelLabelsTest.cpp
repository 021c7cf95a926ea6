// The level row and the level label: indicators coloured around the current level, "Lv" labels
// written once the save is loaded, and the bar that follows the airship.
#include <gtest/gtest.h>

#include "game/canvas/MainCanvasGroupLevel.h"
#include "game/canvas/MainCanvasIndivisualLevel.h"
#include "game/state/GameHooks.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;

namespace {
// The scene is a row of five indicators around level 7 and a separate label. Their texts start
// with a question mark and their images without a picture, so a test can tell what was written
// from what was left alone.
class LevelLabelsTest : public StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        LoadLevel();
        gm().levelNo = 7;
        // The names are what Pictures reports, so the expected rows can be read as words.
        passed.name = "passed";
        current.name = "current";
        future.name = "future";

        CreationScope scope(world);
        GameObject* row = world.CreateObject("LevelRow");
        group = row->AddComponent<MainCanvasGroupLevel>();
        // The order matters: entry 0 is for levels below the current one, entry 1 for the current
        // one, entry 2 for those above.
        group->levelImages = {&passed, &current, &future};
        for (const char* number : {"5", "6", "7", "8", "9"})
            group->levelIndicator.push_back(Indicator(row, number));
        group->levelText = world.CreateObject("LevelText", &row->transform())->AddComponent<ui::Text>();
        group->levelText->text = "Lv ?";
        group->levelBar = world.CreateObject("LevelBar", &row->transform())->AddComponent<ui::Slider>();
        group->levelBar->minValue = 0;
        // Short of the depth of 900 used below, so that the upper end of the range is reached.
        group->levelBar->maxValue = 400;

        single = world.CreateObject("LevelLabel")->AddComponent<MainCanvasIndivisualLevel>();
        single->levelText = single->gameObject().AddComponent<ui::Text>();
        single->levelText->text = "Lv:?";
    }
    void TearDown() override {
        // A test may leave a hook that refers to its own local variables, which are gone by now.
        GameHooks::airship = {};
        StateSceneTest::TearDown();
    }
    // The picture sits on the indicator itself and the number in the text of its first child,
    // where the row reads it.
    GameObject* Indicator(GameObject* row, const char* number) {
        GameObject* o = world.CreateObject(std::string("Indicator") + number, &row->transform());
        o->AddComponent<ui::Image>();
        world.CreateObject("Number", &o->transform())->AddComponent<ui::Text>()->text = number;
        return o;
    }
    // An indicator that was never coloured is listed as "none".
    std::vector<std::string> Pictures() {
        std::vector<std::string> names;
        for (const Ref<GameObject>& o : group->levelIndicator) {
            ui::Sprite* s = o->GetComponent<ui::Image>()->sprite;
            names.push_back(s ? s->name : "none");
        }
        return names;
    }
    // The labels start waiting in their first frame and see the loaded save from the next one on.
    void LoadSave() {
        SaveManager::instance->hasLoaded = true;
        Frames(2);
    }

    ui::Sprite passed, current, future;
    MainCanvasGroupLevel* group = nullptr;
    MainCanvasIndivisualLevel* single = nullptr;
};
} // namespace

TEST_F(LevelLabelsTest, IndicatorsBelowAtAndAboveTheLevelGetPassedCurrentAndFuturePictures) {
    LoadSave();
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"passed", "passed", "current", "future", "future"}));
    EXPECT_EQ(group->levelText->text, "Lv 7");
    EXPECT_EQ(single->levelText->text, "Lv:7");
}

TEST_F(LevelLabelsTest, BeforeTheSaveIsLoadedTheLabelsAndIndicatorsAreUntouched) {
    Frames(30);
    EXPECT_EQ(Pictures(), (std::vector<std::string>(5, "none")));
    EXPECT_EQ(group->levelText->text, "Lv ?");
    EXPECT_EQ(single->levelText->text, "Lv:?");
}

// Neither "six" nor an empty text is a number. Both are changed before the save is loaded, because
// the row is coloured after that. The entries behind each bad one must still get their pictures.
TEST_F(LevelLabelsTest, AnIndicatorWithoutANumberIsSkippedAndTheRestStillColoured) {
    group->levelIndicator[1]->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->text = "six";
    group->levelIndicator[3]->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->text = "";
    LoadSave();
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"passed", "none", "current", "none", "future"}));
    EXPECT_EQ(group->levelText->text, "Lv 7");
}

TEST_F(LevelLabelsTest, FewerPicturesThanKindsLeaveTheMissingKindsAlone) {
    // Only the picture for later levels is dropped, so 8 and 9 stay as they were and nothing is
    // read past the end of the list.
    group->levelImages.resize(2);
    LoadSave();
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"passed", "passed", "current", "none", "none"}));
}

TEST_F(LevelLabelsTest, TheLevelBarFollowsTheAirshipsDepth) {
    GameObject* airship = world.CreateObject("Airship");
    GameHooks::airship = [&] { return &airship->transform(); };
    airship->transform().SetPosition({3, 20, 150});
    Frames();
    // The bar takes the z of the position as it is; x = 3 and y = 20 have no part in it.
    EXPECT_EQ(group->levelBar->value(), 150);
    airship->transform().SetPosition({0, 20, 900});
    Frames();
    EXPECT_EQ(group->levelBar->value(), 400); // the slider's range holds it
}

TEST_F(LevelLabelsTest, WithoutAnAirshipTheBarStaysPut) {
    // A value other than 0, so that a bar set back to its minimum would be noticed.
    group->levelBar->value(12);
    Frames(3);
    // The first frames ran with the hook as the fixture left it; now there is a hook, but it
    // returns null. The bar must hold still in both cases.
    GameHooks::airship = [] { return static_cast<Transform*>(nullptr); };
    Frames(3);
    EXPECT_EQ(group->levelBar->value(), 12);
}
