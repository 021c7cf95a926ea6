// The game's screen feedback: which shake a destroyed target plays, and the health bars' fill.
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/tween/TweenSystem.h"
#include "game/enemies/HealthBar.h"
#include "game/sound/FeedbacksController.h"

using namespace engine;
using feedback::AnimatedProgressBar;
using feedback::CameraShakeFeedback;
using feedback::ColorGradingFeedback;

namespace {
// A sixtieth of a second, so Frames(60) runs about one second of game time and Frames(5) about a
// twelfth.
constexpr float kFrame = 1.0f / 60;

// Builds a world with a tagged camera and a controller whose three effects sit on child objects,
// each assigned to its field by hand. The tests call the controller and then read the effects
// through the raw pointers kept here.
struct FeedbacksControllerTest : ::testing::Test {
    World world;
    // Takes the world by reference, so it must stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    tween::TweenSystem tweens{world};
    GameObject* camera = world.CreateObject("Main Camera");
    FeedbacksController* controller = nullptr;
    CameraShakeFeedback* big = nullptr;
    CameraShakeFeedback* small = nullptr;
    ColorGradingFeedback* grading = nullptr;

    FeedbacksControllerTest() {
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        // The scope lasts to the end of the constructor, so the controller's three fields are
        // already filled when it closes.
        CreationScope scope(world);
        GameObject* o = world.CreateObject("Feedbacks");
        controller = o->AddComponent<FeedbacksController>();
        big = world.CreateObject("big", &o->transform())->AddComponent<CameraShakeFeedback>();
        small = world.CreateObject("small", &o->transform())->AddComponent<CameraShakeFeedback>();
        grading = world.CreateObject("grading", &o->transform())->AddComponent<ColorGradingFeedback>();
        controller->bigCameraShakeEffect = big;
        controller->smallCameraShakeEffect = small;
        controller->colorGradingEffect = grading;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
};
} // namespace

// No frame has run and nothing here assigns the instance, so building the fixture must have been
// enough to set it.
TEST_F(FeedbacksControllerTest, RegistersItselfAsTheInstanceWhenCreated) {
    EXPECT_EQ(FeedbacksController::instance.Get(), controller);
}

TEST_F(FeedbacksControllerTest, ABigShakeRequestPlaysTheBigShakeOnlyAndASmallOneTheSmall) {
    FeedbacksController::instance->PlayCameraShakeEffect(true);
    // Checked before any frame, so a shake has to count as playing from the call itself.
    EXPECT_TRUE(big->IsPlaying());
    EXPECT_FALSE(small->IsPlaying());
    // A second of frames lets the big shake run out; otherwise the check that it is not playing
    // could fail after the second request.
    Frames(60);
    controller->PlayCameraShakeEffect(false);
    EXPECT_FALSE(big->IsPlaying());
    EXPECT_TRUE(small->IsPlaying());
}

TEST_F(FeedbacksControllerTest, TheColourGradingEffectPlaysItsFlash) {
    controller->PlayColorGradingEffect();
    // Few enough frames that the flash is still under way, with the screen tint's alpha above
    // zero.
    Frames(5);
    EXPECT_TRUE(grading->IsPlaying());
    EXPECT_GT(feedback::ScreenTint().a, 0);
}

// Covers two ways of being missing: an effect destroyed after it was assigned, and a field set to
// null. From here on big must not be read, so the test looks at the small shake and the tween
// count instead.
TEST_F(FeedbacksControllerTest, AMissingEffectPlaysNothing) {
    world.DestroyImmediate(&big->gameObject());
    controller->colorGradingEffect = nullptr;
    controller->PlayCameraShakeEffect(true);
    controller->PlayColorGradingEffect();
    EXPECT_FALSE(small->IsPlaying());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(FeedbacksControllerTest, AuthoredFieldsAndActionsAreRegistered) {
    const ComponentType* type = Registry::Get().FindComponent("FeedbacksController");
    // Asserted rather than expected, because the lines below dereference the pointer.
    ASSERT_NE(type, nullptr);
    for (const char* field : {"bigCameraShakeEffect", "smallCameraShakeEffect", "colorGradingEffect"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_NE(type->FindAction("PlayCameraShakeEffect"), nullptr);
    const ComponentType* bar = Registry::Get().FindComponent("HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->FindField("healthProgressBar"), nullptr);
    EXPECT_NE(bar->FindField("Healing"), nullptr);
}

namespace {
// Adds a health bar to the base fixture's world, which already exists because the base constructor
// runs first. The image and the progress bar share one child object but are still linked by an
// explicit assignment.
struct HealthBarTest : FeedbacksControllerTest {
    HealthBar* healthBar = nullptr;
    AnimatedProgressBar* progress = nullptr;
    ui::Image* fill = nullptr;
    HealthBarTest() {
        CreationScope scope(world);
        GameObject* o = world.CreateObject("unitsHealthBar");
        healthBar = o->AddComponent<HealthBar>();
        GameObject* f = world.CreateObject("fill", &o->transform());
        fill = f->AddComponent<ui::Image>();
        progress = f->AddComponent<AnimatedProgressBar>();
        progress->fillImage = fill;
        healthBar->healthProgressBar = progress;
        healthBar->Healing = world.CreateObject("healing", &o->transform());
    }
};
} // namespace

// A unit of 150 health hit for 30, then 45: the bar shows 80 %, then 50 %.
TEST_F(HealthBarTest, HitsMoveTheFillByDamageOverFullHealthAndTheBarSlidesThere) {
    // Changes are signed fractions of full health, added to the current target: 1 - 30/150 = 0.8,
    // then 0.8 - 45/150 = 0.5.
    healthBar->ChangeHealth(-30.0f / 150);
    EXPECT_FLOAT_EQ(progress->targetFill(), 0.8f);
    healthBar->ChangeHealth(-45.0f / 150);
    EXPECT_FLOAT_EQ(progress->targetFill(), 0.5f);
    // No frame has run since the hits, so the target has moved but the drawn fill still lags above
    // it.
    EXPECT_GT(fill->fillAmount, 0.5f);
    Frames(60);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
}

TEST_F(HealthBarTest, TheFillStaysWithinEmptyAndFull) {
    healthBar->ChangeHealth(0.5f);
    EXPECT_EQ(progress->targetFill(), 1);
    healthBar->ChangeHealth(-3);
    EXPECT_EQ(progress->targetFill(), 0);
    healthBar->ChangeHealth(-0.1f);
    EXPECT_EQ(progress->targetFill(), 0);
    healthBar->ChangeHealth(0.25f);
    EXPECT_EQ(progress->targetFill(), 0.25f);
}

TEST_F(HealthBarTest, ABarWithoutItsProgressBarIgnoresHits) {
    healthBar->healthProgressBar = nullptr;
    healthBar->ChangeHealth(-0.5f);
    // The test kept its own pointer to the detached progress bar, which shows that the hit never
    // reached it: its target is still the initial full 1.
    EXPECT_EQ(progress->targetFill(), 1);
}
