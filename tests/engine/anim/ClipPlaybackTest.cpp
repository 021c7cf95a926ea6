// Clip playback: what a clip writes onto its object and children, how it wraps, and what holds it.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {
// Plays clips in steps of 1/60 s and compares the values found on transforms, widgets and
// renderers with those worked out from the keys. The fixture has a panel carrying the Animation
// and a badge as its child, so a track with an empty path drives the panel and one with the path
// "badge" drives the child. PlayClip fills the shared clip and starts it, and Frames moves the
// world on. Later tests drive an Animator instead, whose states pick a clip by trigger or by bool.
constexpr float kFrame = 1.0f / 60;

AnimTrack Track(std::string path, AnimProperty property, std::vector<AnimKey> keys) {
    return AnimTrack{std::move(path), property, std::move(keys)};
}

struct ClipPlaybackTest : ::testing::Test {
    World world;
    AnimationSystem animations{world};
    GameObject* panel = world.CreateObject("panel");
    // The object's name is what a track path is matched against, and a path is relative to the
    // object with the Animation.
    GameObject* badge = world.CreateObject("badge", &panel->transform());
    Animation* animation = panel->AddComponent<Animation>();
    AnimationClip clip;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    // Overwrites the one clip of the fixture, so a second call in a test replaces the tracks of
    // the first.
    void PlayClip(float length, WrapMode wrap, std::vector<AnimTrack> tracks) {
        clip.name = "clip";
        clip.length = length;
        clip.wrapMode = wrap;
        clip.tracks = std::move(tracks);
        animation->clip = &clip;
        animation->Play();
    }
};
} // namespace

TEST_F(ClipPlaybackTest, TracksAreLinearBetweenKeysAndAOnceClipStopsOnItsLastValues) {
    PlayClip(1, WrapMode::Once,
             {Track("", AnimProperty::LocalPosition,
                    {{0, {0, 0, 0, 0}}, {0.5f, {10, 0, 0, 0}}, {1, {10, 20, 0, 0}}}),
              Track("", AnimProperty::LocalScale, {{0, {1, 1, 1, 0}}, {1, {3, 3, 3, 0}}}),
              Track("", AnimProperty::LocalEulerAngles, {{0, {0, 0, 0, 0}}, {1, {0, 90, 0, 0}}})});
    // 15 frames are 0.25 s. Position is halfway between its keys at 0 and 0.5 s, so x is 5; scale
    // is a quarter of the way from 1 to 3, so 1.5; the angle is a quarter of 90, so 22.5.
    Frames(15);
    EXPECT_NEAR(panel->transform().localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(panel->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(panel->transform().localEulerAngles().y, 22.5f, 1e-2f);
    // At 0.75 s the position is halfway through its second segment, so y is half of 20.
    Frames(30);
    EXPECT_NEAR(panel->transform().localPosition().y, 10, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying());
    // 61 frames are 1.017 s. The clip must land on its last keys rather than run past them, which
    // is why the comparisons below are exact.
    Frames(16);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(panel->transform().localPosition(), vec3(10, 20, 0));
    EXPECT_EQ(panel->transform().localScale(), vec3(3));
}

TEST_F(ClipPlaybackTest, LoopingClipsWrapAndPingPongClipsComeBack) {
    struct Case {
        WrapMode wrap;
        float expectedAfter1point25;
    };
    // At 1.25 s a loop is 0.25 s into its second pass and gives 2.5, a ping-pong is on its way
    // back at 0.75 s and gives 7.5, and a clamped clip holds 10.
    for (Case c :
         {Case{WrapMode::Loop, 2.5f}, Case{WrapMode::PingPong, 7.5f}, Case{WrapMode::ClampForever, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        // The clip of the previous case is still playing here. Play has to start again from zero,
        // or the ping-pong case would be read at 2.5 s and give 5.
        PlayClip(1, c.wrap, {Track("", AnimProperty::LocalPosition, {{0, vec4(0)}, {1, {10, 0, 0, 0}}})});
        Frames(75);
        EXPECT_NEAR(panel->transform().localPosition().x, c.expectedAfter1point25, 1e-2f);
        EXPECT_TRUE(animation->IsPlaying());
    }
}

TEST_F(ClipPlaybackTest, ColourFillAnchorAndActiveTracksReachTheirComponents) {
    auto* image = badge->AddComponent<ui::Image>();
    auto* label = badge->AddComponent<ui::Text>();
    auto* rect = badge->AddComponent<ui::RectTransform>();
    auto* renderer = panel->AddComponent<MeshRenderer>();
    GameObject* glow = world.CreateObject("glow", &badge->transform());
    // One Color track on the badge must reach both its Image and its Text, while the same property
    // on the panel goes to a MeshRenderer. The last track names a child that does not exist and
    // must not disturb the others.
    PlayClip(1, WrapMode::Once,
             {Track("badge", AnimProperty::Color, {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}}),
              Track("badge", AnimProperty::FillAmount, {{0, vec4(0)}, {1, vec4(1)}}),
              Track("badge", AnimProperty::AnchoredPosition, {{0, vec4(0)}, {1, {100, -50, 0, 0}}}),
              Track("", AnimProperty::Color, {{0, {0, 0, 0, 1}}, {1, {0, 1, 0, 1}}}),
              Track("badge/glow", AnimProperty::Active, {{0, vec4(1)}, {0.6f, vec4(0)}}),
              Track("missing/child", AnimProperty::LocalScale, {{0, vec4(5)}})});
    Frames(30);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-2f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-2f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-2f);
    EXPECT_NEAR(rect->anchoredPosition.x, 50, 0.5f);
    EXPECT_NEAR(renderer->color.g, 0.5f, 1e-2f);
    EXPECT_TRUE(glow->activeSelf()); // the active flag steps, it does not fade
    // 40 frames are 0.667 s, past the key at 0.6 s that switches the glow off.
    Frames(10);
    EXPECT_FALSE(glow->activeSelf());
    // 70 frames are 1.167 s, so the clip has ended and the values equal the last keys.
    Frames(30);
    EXPECT_EQ(image->color, Color(1, 0, 0, 0));
    EXPECT_EQ(rect->anchoredPosition, vec2(100, -50));
}

TEST_F(ClipPlaybackTest, TimeScaleZeroAndADisabledAnimationHoldTheClip) {
    PlayClip(1, WrapMode::Once, {Track("", AnimProperty::LocalPosition, {{0, vec4(0)}, {1, {10, 0, 0, 0}}})});
    Frames(30);
    // Taken halfway through the clip, so any further movement would show as a change.
    float x = panel->transform().localPosition().x;
    time::SetScale(0);
    Frames(60);
    EXPECT_EQ(panel->transform().localPosition().x, x);
    // The scale goes back to 1 before the animation is switched off, so the second hold is due to
    // the switch alone.
    time::SetScale(1);
    animation->enabled(false);
    Frames(60);
    EXPECT_EQ(panel->transform().localPosition().x, x);
    animation->enabled(true);
    // Only running frames count: 30 before the holds and 31 now make 1.017 s, just past the end.
    // The 120 held frames add nothing.
    Frames(31);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 10);
}

TEST_F(ClipPlaybackTest, PlayingByNameFindsTheClipAndStopLeavesTheValues) {
    AnimationClip unlock;
    unlock.name = "UnlockPopUp2";
    unlock.length = 0.5f;
    unlock.tracks = {Track("", AnimProperty::LocalScale, {{0, vec4(0)}, {0.5f, vec4(1)}})};
    animation->clips = {&unlock};
    // A name that is not among clips starts nothing and returns false.
    EXPECT_FALSE(animation->Play("PumpCard"));
    EXPECT_TRUE(animation->Play("UnlockPopUp2"));
    EXPECT_TRUE(animation->IsPlaying("UnlockPopUp2"));
    // 0.25 s is halfway through this half-second clip, so Stop comes while the scale is still
    // growing.
    Frames(15);
    animation->Stop();
    float s = panel->transform().localScale().x;
    // These frames would have brought the scale to 1 had the clip gone on.
    Frames(15);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(panel->transform().localScale().x, s);
}

TEST_F(ClipPlaybackTest, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    GameObject* arrow = world.CreateObject("arrow");
    AnimationClip pulse;
    pulse.length = 1;
    pulse.wrapMode = WrapMode::Loop;
    pulse.tracks = {Track("", AnimProperty::LocalScale, {{0, vec4(1)}, {1, vec4(2)}})};
    {
        // The clip and the flag are set while the scope is still open, and Play is never called:
        // the component has to start by itself from these two fields.
        CreationScope scope(world);
        auto* a = arrow->AddComponent<Animation>();
        a->clip = &pulse;
        a->playAutomatically = true;
    }
    // Half of the pulse's first second, so the scale is halfway from 1 to 2.
    Frames(30);
    EXPECT_NEAR(arrow->transform().localScale().x, 1.5f, 1e-2f);
}

TEST_F(ClipPlaybackTest, AnAnimatorPlaysTheClipOfATriggerAndOfABoolWhileItIsTrue) {
    auto* animator = badge->AddComponent<Animator>();
    AnimationClip death, shooting;
    death.tracks = {Track("", AnimProperty::LocalEulerAngles, {{0, vec4(0)}, {1, {90, 0, 0, 0}}})};
    shooting.wrapMode = WrapMode::Loop;
    shooting.tracks = {Track("", AnimProperty::LocalPosition, {{0, vec4(0)}, {1, {0, 0, 1, 0}}})};
    // A state here is a trigger name, a bool name and a clip. The first state answers only to the
    // trigger isDead, the second only to the bool isShooting.
    animator->states = {{"isDead", "", &death}, {"", "isShooting", &shooting}};
    animator->SetBool("isShooting", true);
    EXPECT_TRUE(animator->GetBool("isShooting"));
    // 0.5 s of the shooting clip moves z half of the way to 1.
    Frames(30);
    EXPECT_NEAR(badge->transform().localPosition().z, 0.5f, 1e-2f);
    // Clearing the bool drops the current state at once, with no frame in between.
    animator->SetBool("isShooting", false);
    EXPECT_EQ(animator->current(), nullptr);
    animator->SetTrigger("isDead");
    // 61 frames take the rotation just past its last key at 1 s.
    Frames(61);
    EXPECT_NEAR(badge->transform().localEulerAngles().x, 90, 1e-2f);
    // The bool is not listed: only SetTrigger adds to triggersFired.
    EXPECT_EQ(animator->triggersFired(), std::vector<std::string>{"isDead"});
}

// A unit that finds the level already over switches its animator off: the clip freezes.
TEST_F(ClipPlaybackTest, ADisabledAnimatorHoldsItsClip) {
    auto* animator = badge->AddComponent<Animator>();
    AnimationClip shot;
    shot.tracks = {Track("", AnimProperty::LocalScale, {{0, vec4(1)}, {1, vec4(2)}})};
    animator->states = {{"isShooting", "", &shot}};
    animator->SetTrigger("isShooting");
    // Stops halfway, where a clip that kept running would still change the scale.
    Frames(30);
    animator->enabled(false);
    float s = badge->transform().localScale().x;
    Frames(60);
    EXPECT_EQ(badge->transform().localScale().x, s);
}

TEST_F(ClipPlaybackTest, AnAnimatorKeepsOnlyItsLatestTriggers) {
    auto* animator = world.CreateObject("tank")->AddComponent<Animator>();
    // Even turns fire isDead and odd ones isShooting, so turn 999, the last, is isShooting. The
    // oldest one kept is isDead only if kTriggersKept is even, which the check on front relies on.
    for (int i = 0; i < 1000; ++i) animator->SetTrigger(i % 2 ? "isShooting" : "isDead");
    ASSERT_EQ(animator->triggersFired().size(), Animator::kTriggersKept);
    EXPECT_EQ(animator->triggersFired().back(), "isShooting");
    EXPECT_EQ(animator->triggersFired().front(), "isDead");
}
