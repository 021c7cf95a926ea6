// The rules every tween follows: game time, delays, completing, killing, clearing, dying targets, the pool.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60;

struct TweenRulesTest : ::testing::Test {
    World world;
    tween::TweenSystem tweens{world};
    GameObject* original = world.CreateObject("original");
    // The transform of the same object, so a test can address its tweens through the object or
    // through the transform. It must be declared after the object.
    Transform& box = original->transform();

    // Runs exactly n frames with no spare one, so the tests add their own where rounding could
    // matter.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
};
} // namespace

TEST_F(TweenRulesTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number and relies on OutElastic being the last value: an ease placed after
    // it would not be tested.
    for (int e = 0; e <= static_cast<int>(tween::Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<tween::Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<tween::Ease>(e), 1), 1);
        // Progress beyond 1 is held at the end value, so a long last frame cannot overshoot the
        // target.
        EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<tween::Ease>(e), 2), 1);
    }
    // One minus the square of the remaining half: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::InOutSine, 0.5f), 0.5f);
}

TEST_F(TweenRulesTest, AMoveTakesItsDurationInGameTimeAndLandsOnTheEnd) {
    box.SetPosition(vec3(0));
    int completions = 0;
    tween::Move(box, vec3(10, 0, 0), 0.5f).SetEase(tween::Ease::Linear).OnComplete([&] { ++completions; });
    // A quarter of a second, half of the move, so the linear ease puts x at 5.
    Frames(15);
    EXPECT_NEAR(box.position().x, 5, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(box.position().x, 10);
    EXPECT_EQ(completions, 1);
    // The finished tween must not report its end again.
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRulesTest, TimeScaleZeroHoldsEveryTweenUntilTheGameResumes) {
    box.SetLocalScale(vec3(1));
    auto t = tween::Scale(box, 3, 1).SetEase(tween::Ease::Linear);
    Frames(30);
    float held = box.localScale().x;
    // The scale belongs to the game clock, not to this tween, so it has to be set back to 1 before
    // the tween can go on.
    time::SetScale(0);
    Frames(120);
    EXPECT_FLOAT_EQ(box.localScale().x, held);
    EXPECT_TRUE(t.IsActive());
    time::SetScale(1);
    // The 30 frames before the pause and these make 61, one more than the second needs, to absorb
    // rounding.
    Frames(31);
    EXPECT_FLOAT_EQ(box.localScale().x, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRulesTest, ADelayedTweenTakesItsStartValueWhenTheDelayIsOver) {
    box.SetLocalPosition(vec3(0));
    tween::LocalMove(box, vec3(0, 4, 0), 0.25f).SetDelay(0.5f).SetEase(tween::Ease::Linear);
    Frames(20);
    EXPECT_EQ(box.localPosition().y, 0);
    box.SetLocalPosition(vec3(0, 2, 0)); // something else moved it meanwhile
    Frames(10 + 8);
    // The delay takes 30 frames, then 8 of the 15 frames run: 2 + 2 * 8 / 15 is about 3.07. Had
    // the start been taken at creation, y would be near 2.13.
    EXPECT_NEAR(box.localPosition().y, 3, 0.2f);
    Frames(10);
    EXPECT_FLOAT_EQ(box.localPosition().y, 4);
}

// The hit flash: "complete what runs on the model, then punch it" on every hit, however fast.
TEST_F(TweenRulesTest, CompletingAnObjectPutsEveryTweenOnItAtItsEndAtOnce) {
    box.SetPosition(vec3(0));
    box.SetLocalScale(vec3(1));
    auto* image = original->AddComponent<ui::Image>();
    int callbacks = 0;
    tween::Move(box, vec3(0, 0, 8), 2).OnComplete([&] { ++callbacks; });
    tween::PunchScale(box, vec3(0.5f), 1, 10, 1);
    // The delay of 0.1 s is over after about 6 frames, so the shake is under way when everything
    // is completed at frame 20.
    tween::ShakePosition(box, 1, 3).SetDelay(0.1f);
    tween::ColorTo(*image, Color::Red(), 1).OnComplete([&] { ++callbacks; });
    Frames(20);
    EXPECT_NE(box.localScale(), vec3(1));
    // The return value counts the tweens it finished. The colour tween runs on a component of the
    // object and is included.
    EXPECT_EQ(tween::Complete(*original), 4);
    EXPECT_EQ(box.position(), vec3(0, 0, 8)); // the shake ends on the pose it started from
    EXPECT_EQ(box.localScale(), vec3(1));
    EXPECT_EQ(image->color, Color::Red());
    // Completing calls each callback, and two of the four tweens have one.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenRulesTest, CompletingATransformLeavesTheObjectsOtherTweensRunning) {
    auto* image = original->AddComponent<ui::Image>();
    tween::Scale(box, 2, 1);
    auto fade = tween::ColorTo(*image, Color::Black(), 1);
    // Asked for the transform, it matches the scale tween and leaves the one that targets the
    // image.
    EXPECT_EQ(tween::Complete(box), 1);
    EXPECT_EQ(box.localScale(), vec3(2));
    EXPECT_TRUE(fade.IsActive());
}

TEST_F(TweenRulesTest, ACallbackMayStartTheNextTweenOnTheSameTarget) {
    box.SetLocalScale(vec3(1));
    // The new tween is added while the system is still working on the finished one, so starting a
    // tween there must not disturb the update.
    tween::Scale(box, 2, 0.1f).OnComplete([this] { tween::Scale(box, 5, 0.1f); });
    Frames(6);
    // The first tween ends on the sixth frame at 2. The one started by its callback has not moved
    // the box yet and needs six frames of its own.
    EXPECT_FLOAT_EQ(box.localScale().x, 2);
    Frames(6);
    EXPECT_FLOAT_EQ(box.localScale().x, 5);
}

TEST_F(TweenRulesTest, KillingStopsWhereItIsWithoutTheCallback) {
    box.SetPosition(vec3(0));
    bool called = false;
    auto t = tween::Move(box, vec3(10, 0, 0), 1).OnComplete([&] { called = true; });
    Frames(30);
    float x = box.position().x;
    // Unlike Complete, this neither moves the box to the end nor runs the callback.
    t.Kill();
    Frames(60);
    EXPECT_EQ(box.position().x, x);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRulesTest, KillAllDiscardsEveryTweenAndEmptiesThePools) {
    bool called = false;
    for (int i = 0; i < 50; ++i)
        tween::Move(box, vec3(static_cast<float>(i)), 1).OnComplete([&] { called = true; });
    Frames(2);
    // The pooled count includes running tweens: none of the fifty has ended after two frames.
    EXPECT_EQ(tweens.pooledCount(), 50u);
    tween::KillAll();
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(tweens.pooledCount(), 0u);
    vec3 p = box.position();
    // Longer than the one second the tweens would have lasted, so a survivor would move the box or
    // set the flag.
    Frames(90);
    EXPECT_EQ(box.position(), p);
    EXPECT_FALSE(called);
}

// The restart clears the tweens from inside a frame (a button's callback, a tween's own callback).
TEST_F(TweenRulesTest, KillAllFromACallbackClearsTheRestSafely) {
    GameObject* other = world.CreateObject("other");
    tween::Move(box, vec3(1), 0.05f).OnComplete([] { tween::KillAll(); });
    // Has nearly its whole second left when the callback clears everything, so it can end early in
    // no other way.
    auto later = tween::Move(other->transform(), vec3(9), 1);
    Frames(4);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(tweens.pooledCount(), 0u);
    // The system must still accept and run tweens after being emptied from within its own update.
    tween::Move(other->transform(), vec3(2), 0.05f);
    Frames(4);
    EXPECT_EQ(other->transform().position(), vec3(2));
}

TEST_F(TweenRulesTest, ATweenOnADestroyedObjectStopsSilently) {
    bool called = false;
    GameObject* popup = world.CreateObject("popup");
    auto* label = popup->AddComponent<ui::Text>();
    tween::Move(popup->transform(), vec3(5), 1).OnComplete([&] { called = true; });
    tween::ColorTo(*label, Color::Red(), 1);
    // A bare setter has no target to watch, so the link ties its life to the popup. The other two
    // follow their transform and component.
    tween::FloatTo(0, 1, 1, [&](float) { called = true; }).SetLink(*popup);
    world.Destroy(popup);
    Frames(1);
    // The setter may still run during the frame in which the object goes away, so calls are
    // counted from here on.
    called = false;
    Frames(70);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenRulesTest, FloatToFeedsTheSetterAndASharedMaterialTakesItsColour) {
    // Lives on the stack outside the world, so it has to outlive its tween, which is over after 15
    // of the 31 frames.
    Material sight;
    sight.color = Color::White();
    float last = -1;
    tween::FloatTo(2, 4, 0.5f, [&](float v) { last = v; }).SetEase(tween::Ease::Linear);
    tween::ColorTo(sight, Color::Red(), 0.25f);
    Frames(15);
    // Half of the time has passed, so the linear ease gives the middle of 2 and 4.
    EXPECT_NEAR(last, 3, 0.05f);
    Frames(16);
    EXPECT_FLOAT_EQ(last, 4);
    EXPECT_EQ(sight.color, Color::Red());
}

TEST_F(TweenRulesTest, FinishedTweensAreRecycledAndTheirOldHandlesReadAsEnded) {
    auto first = tween::Scale(box, 2, 0.05f);
    Frames(5);
    EXPECT_FALSE(first.IsActive());
    size_t pooled = tweens.pooledCount();
    auto second = tween::Scale(box, 3, 0.05f);
    // An unchanged count shows that the second tween took over the place of the first instead of
    // adding one.
    EXPECT_EQ(tweens.pooledCount(), pooled);
    EXPECT_FALSE(first.IsActive());
    first.Complete(); // a stale handle must not finish the new tween
    EXPECT_TRUE(second.IsActive());
}

// Callbacks that capture more than fits inside the tween still run once and are freed.
TEST_F(TweenRulesTest, ACallbackWithALargeCaptureRunsOnceAndIsReleased) {
    std::array<double, 16> payload{};
    // The last element is the one read back, so a capture that was cut short when stored would
    // show.
    payload[15] = 7;
    double seen = 0;
    int calls = 0;
    tween::Scale(box, 2, 0.05f).OnComplete([payload, &seen, &calls] {
        seen = payload[15];
        ++calls;
    });
    tween::Scale(world.CreateObject("other")->transform(), 2, 1).OnComplete([payload, &calls] {
        // Adds 100 rather than 1, so a wrong call of this callback stands apart from the single
        // right one.
        calls += 100;
    });
    Frames(5);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(calls, 1);
    tween::KillAll(); // the second one's capture is dropped without being called
    EXPECT_EQ(calls, 1);
}
