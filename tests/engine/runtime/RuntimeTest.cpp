// The services of a runtime reach the world in their phases: a touch becomes a button click the
// same frame, value animations run, and randomness follows the seed.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

namespace {

TEST(RuntimeTest, ATapClicksAButtonAndATweenRuns) {
    // Sets the window before the first layout: a centred 200 x 100 button then covers x 260 to 460
    // and y 590 to 690, and the touch at (360, 640) hits its middle.
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    engine::runtime::Runtime runtime({true, 1, 1.0f / 60});
    engine::World& world = runtime.world();
    int clicks = 0;
    engine::GameObject* mover = nullptr;
    {
        engine::CreationScope scope(world);
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>();
        engine::GameObject* button = world.CreateObject("Button", &canvas->transform());
        button->AddComponent<engine::ui::RectTransform>()->sizeDelta = {200, 100};
        button->AddComponent<engine::ui::Image>();
        button->AddComponent<engine::ui::Button>()->onClick.AddListener(
            [&](engine::GameObject*) { ++clicks; });
        mover = world.CreateObject("Mover");
    }
    runtime.Step();
    runtime.input().TouchDown(1, {360, 640});
    // Press and release each get a step of their own, so the button sees the touch go down in one
    // frame and up in the next.
    runtime.Step();
    runtime.input().TouchUp(1, {360, 640});
    runtime.Step();
    EXPECT_EQ(clicks, 1);

    // Move is given no world, so the runtime's world is made current around the call and the
    // former one is put back afterwards.
    engine::World* outer = engine::World::SwapCurrent(&world);
    engine::tween::Move(mover->transform(), {0, 10, 0}, 0.5f);
    engine::World::SwapCurrent(outer);
    runtime.Steps(60, 1.0f); // the fixed frame time wins over the clock given
    EXPECT_FLOAT_EQ(mover->transform().position().y, 10);
    // Three single steps and these sixty make 63 frames of 1/60 s. Had the given 1.0 counted, the
    // clock would stand near 60 s.
    EXPECT_NEAR(world.clock().time, 63.0 / 60, 1e-5);
}

TEST(RuntimeTest, TheSeedDecidesTheWorldsRandomness) {
    auto draws = [](uint64_t seed) {
        engine::runtime::Runtime runtime({true, seed, 0});
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(runtime.world().random().Range(0, 1000));
        return out;
    };
    EXPECT_EQ(draws(42), draws(42));
    // Eight draws from a wide range make an accidental match between two seeds practically
    // impossible.
    EXPECT_NE(draws(42), draws(43));
}

} // namespace
