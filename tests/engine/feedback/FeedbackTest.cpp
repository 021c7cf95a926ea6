// Screen feedback: camera shakes that leave the camera on its pose, the colour flash, the sliding bar.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/feedback/AnimatedProgressBar.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/ColorGradingFeedback.h"
#include "engine/graphics/Graphics.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;
using feedback::AnimatedProgressBar;
using feedback::CameraShakeFeedback;
using feedback::ColorGradingFeedback;

namespace {
// Steps a World at 60 frames a second and checks what the feedback components leave behind: the
// camera's local position, the screen tint shared by the flashes, and the fill amount of an image.
// FeedbackTest builds the world, its tween system and a tagged camera, and ProgressBarTest adds an
// image and a bar on top. A test sets a component's fields, starts it with Play or a new target,
// runs frames, and compares the result with values worked out from the elapsed time.
constexpr float kFrame = 1.0f / 60;

// The world has to stay the first member: the tween system and both objects are built from it, and
// it must outlive them.
struct FeedbackTest : ::testing::Test {
    World world;
    tween::TweenSystem tweens{world};
    GameObject* cameraObject = world.CreateObject("Main Camera");
    GameObject* feedbacks = world.CreateObject("Feedbacks");

    // Tests that give a shake no target rely on it finding this camera. The pose (0, 30, -20) is
    // written out again as the expected value in the shake tests, so the two must change together.
    FeedbackTest() {
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetLocalPosition(vec3(0, 30, -20));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    vec3 CameraPosition() const { return cameraObject->transform().localPosition(); }
};

void ExpectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(FeedbackTest, ACameraShakeShakesTheMainCameraAndPutsItBack) {
    auto* shake = feedbacks->AddComponent<CameraShakeFeedback>();
    shake->duration = 0.5f;
    shake->strength = vec3(1);
    shake->Play();
    float widest = 0;
    // Twenty frames are a third of a second, well inside the half second of the shake.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        widest = std::max(widest, glm::length(CameraPosition() - vec3(0, 30, -20)));
    }
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_GT(widest, 0.3f);
    // With a strength of 1 on each axis the offset stays in a cube whose corner is sqrt(3), about
    // 1.73, from the centre. The factor leaves room for rounding.
    EXPECT_LE(widest, std::sqrt(3.0f) * 1.001f);
    Frames(12);
    EXPECT_FALSE(shake->IsPlaying());
    ExpectNear(CameraPosition(), vec3(0, 30, -20));
}

// Three buildings falling in quick succession each play the big shake.
TEST_F(FeedbackTest, ReplayingAShakeMidwayLeavesTheCameraOnItsPose) {
    auto* shake = feedbacks->AddComponent<CameraShakeFeedback>();
    shake->duration = 0.4f;
    // Seven frames are 0.12 of the 0.4 seconds, so each replay starts while the camera is
    // displaced. Taking that displaced position for the rest pose would leave an error behind at
    // the end.
    for (int i = 0; i < 3; ++i) {
        shake->Play();
        Frames(7);
    }
    Frames(30);
    ExpectNear(CameraPosition(), vec3(0, 30, -20));
}

TEST_F(FeedbackTest, AShakeKeepsTheCamerasOwnGlide) {
    auto* shake = feedbacks->AddComponent<CameraShakeFeedback>();
    shake->target = &cameraObject->transform();
    shake->duration = 0.3f;
    shake->Play();
    // The glide is added to the shaken position, 30 steps of 0.1 taking z from -20 to -17. The
    // shake may take back its own offset but must not restore a pose stored at the start, which
    // would lose the glide.
    for (int i = 0; i < 30; ++i) {
        cameraObject->transform().SetLocalPosition(CameraPosition() + vec3(0, 0, 0.1f));
        Frames(1);
    }
    ExpectNear(CameraPosition(), vec3(0, 30, -17));
}

TEST_F(FeedbackTest, StoppingOrSwitchingOffAShakePutsTheCameraBackAtOnce) {
    auto* shake = feedbacks->AddComponent<CameraShakeFeedback>();
    shake->duration = 1;
    shake->Play();
    Frames(10);
    shake->Stop();
    // No frame runs between stopping and checking, so the offset must be gone when the call
    // returns.
    ExpectNear(CameraPosition(), vec3(0, 30, -20));
    shake->Play();
    Frames(10);
    shake->enabled(false);
    ExpectNear(CameraPosition(), vec3(0, 30, -20));
}

TEST_F(FeedbackTest, ACameraShakeWithNoCameraDoesNothing) {
    world.DestroyImmediate(cameraObject);
    auto* shake = feedbacks->AddComponent<CameraShakeFeedback>();
    shake->Play();
    EXPECT_FALSE(shake->IsPlaying());
}

TEST_F(FeedbackTest, TheColourFlashRisesFadesAndShowsInTheScreenTint) {
    auto* flash = feedbacks->AddComponent<ColorGradingFeedback>();
    flash->flashColor = Color(1, 0, 0, 0.5f);
    flash->duration = 1;
    flash->riseFraction = 0.25f;
    EXPECT_EQ(feedback::ScreenTint().a, 0);
    flash->Play();
    // The rise takes a quarter of one second, which is 15 frames, so the flash is now at its peak
    // and the tint has the flash colour's full alpha of 0.5.
    Frames(15);
    EXPECT_NEAR(flash->intensity(), 1, 0.05f);
    EXPECT_NEAR(feedback::ScreenTint().a, 0.5f, 0.03f);
    EXPECT_EQ(feedback::ScreenTint().r, 1);
    // With time scaled to zero the flash holds its peak. The scale is global and not part of the
    // world, so it has to be set back to 1.
    time::SetScale(0);
    Frames(30);
    EXPECT_NEAR(flash->intensity(), 1, 0.05f);
    time::SetScale(1);
    // Now 0.75 s of scaled time has passed. The fade runs from 0.25 s to 1 s, leaving (1 - 0.75) /
    // 0.75 = 0.33.
    Frames(30);
    EXPECT_NEAR(flash->intensity(), 0.33f, 0.05f);
    Frames(20);
    EXPECT_FALSE(flash->IsPlaying());
    EXPECT_EQ(flash->intensity(), 0);
    EXPECT_EQ(feedback::ScreenTint().a, 0);
}

TEST_F(FeedbackTest, TwoFlashesLayOverOneAnother) {
    auto* red = feedbacks->AddComponent<ColorGradingFeedback>();
    auto* white = world.CreateObject("white")->AddComponent<ColorGradingFeedback>();
    red->flashColor = Color(1, 0, 0, 0.5f);
    white->flashColor = Color(1, 1, 1, 0.5f);
    red->riseFraction = white->riseFraction = 1;
    red->duration = white->duration = 0.5f;
    red->Play();
    white->Play();
    // One frame before the end of a rise that fills the whole duration, so both flashes are close
    // to full strength.
    Frames(29);
    Color tint = feedback::ScreenTint();
    // Two layers of alpha 0.5 cover 1 - 0.5 * 0.5 = 0.75. White on top gives 0.5 of that and is
    // the one source of green, hence 0.5 / 0.75 = 2/3; red on top would give 1/3.
    EXPECT_NEAR(tint.a, 0.75f, 0.03f);
    EXPECT_NEAR(tint.g, 2.0f / 3, 0.03f);
}

struct ProgressBarTest : FeedbackTest {
    GameObject* barObject = world.CreateObject("bar");
    ui::Image* fill = barObject->AddComponent<ui::Image>();
    AnimatedProgressBar* bar = nullptr;
    ProgressBarTest() {
        fill->fillAmount = 0.3f; // whatever the image was authored with, the bar starts full
        CreationScope scope(world);
        bar = barObject->AddComponent<AnimatedProgressBar>();
        bar->duration = 0.5f;
        bar->ease = tween::Ease::Linear;
    }
};

TEST_F(ProgressBarTest, TheBarStartsFullAndSlidesTowardItsTarget) {
    EXPECT_EQ(bar->targetFill(), 1);
    EXPECT_EQ(fill->fillAmount, 1);
    bar->SetTargetFill(0.6f);
    EXPECT_EQ(bar->targetFill(), 0.6f);
    // Half of the 0.5 s slide: linearly from 1 to 0.6 that is 0.8. The next 16 frames go one past
    // the end, so rounding cannot leave it short.
    Frames(15);
    EXPECT_NEAR(fill->fillAmount, 0.8f, 0.01f);
    Frames(16);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(bar->shownFill(), 0.6f);
}

TEST_F(ProgressBarTest, ANewTargetMidSlideGoesOnFromWhereTheBarStands) {
    bar->SetTargetFill(0);
    Frames(15);
    float shown = fill->fillAmount;
    bar->SetTargetFill(1);
    Frames(1);
    EXPECT_GT(fill->fillAmount, shown);
    // From about 0.5 a linear slide to 1 gains roughly 0.017 a frame, so this bound rules out a
    // jump.
    EXPECT_LT(fill->fillAmount, shown + 0.1f);
    Frames(31);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(ProgressBarTest, TargetsAreKeptWithinZeroAndOneAndNotANumberIsIgnored) {
    struct Case {
        float change, expected;
    };
    // The cases build on one another, each change being added to the target the last one left: 1
    // to 0.75, 0, 0.5, 1, still 1 after the NaN, then 0.
    for (Case c : {Case{-0.25f, 0.75f}, Case{-2, 0}, Case{0.5f, 0.5f}, Case{4, 1}, Case{std::nanf(""), 1},
                   Case{-INFINITY, 0}}) {
        bar->ChangeTargetFill(c.change);
        EXPECT_EQ(bar->targetFill(), c.expected) << "after " << c.change;
    }
    Frames(40);
    EXPECT_EQ(fill->fillAmount, 0);
}

TEST_F(ProgressBarTest, ABarDestroyedMidSlideStopsQuietly) {
    bar->SetTargetFill(0.2f);
    Frames(5);
    // Five of the slide's 30 frames have run, so its tween is still active when the bar goes.
    world.Destroy(barObject);
    Frames(60);
    EXPECT_EQ(tweens.activeCount(), 0);
}
