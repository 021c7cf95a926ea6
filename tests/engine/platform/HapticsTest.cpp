// Haptic presets go to the backend only while the global switch is on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/platform/Haptics.h"

using namespace engine::haptics;

namespace {
struct Recording : Backend {
    std::vector<Pattern>* played;
    explicit Recording(std::vector<Pattern>* out) : played(out) {}
    void Play(const Pattern& p) override { played->push_back(p); }
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { SetBackend(std::make_unique<Recording>(&played)); }
    void TearDown() override {
        SetBackend(nullptr);
        SetEnabled(true);
    }
    std::vector<Pattern> played;
};
} // namespace

TEST_F(HapticsTest, EachPresetPlaysItsOwnPattern) {
    const Preset presets[] = {Preset::Selection, Preset::MediumImpact, Preset::RigidImpact,
                              Preset::SoftImpact};
    for (Preset p : presets) Play(p);
    ASSERT_EQ(played.size(), 4u);
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_GT(played[i].strength, 0.0f);
        EXPECT_LE(played[i].strength, 1.0f);
        EXPECT_GT(played[i].milliseconds, 0u);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(played[i].strength == played[j].strength &&
                         played[i].milliseconds == played[j].milliseconds)
                << "presets " << i << " and " << j << " feel the same";
    }
    EXPECT_EQ(played[2].strength, 1.0f); // the rigid impact is the hardest knock
}

TEST_F(HapticsTest, SwitchedOffNothingPlaysAndSwitchedBackOnItDoes) {
    SetEnabled(false);
    Play(Preset::RigidImpact);
    EXPECT_TRUE(played.empty());
    SetEnabled(true);
    Play(Preset::RigidImpact);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(HapticsTest, WithoutABackendPlayingDoesNothing) {
    SetBackend(nullptr);
    Play(Preset::Selection);
    EXPECT_EQ(CurrentBackend(), nullptr);
}

// Without a device that can rumble there is no desktop backend, and the haptic subsystem is left as
// it was found; with one, the backend plays through the switch like any other.
TEST_F(HapticsTest, TheDesktopBackendIsARumbleWhereADeviceCanRumbleAndNoneElsewhere) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool wasStarted = SDL_WasInit(SDL_INIT_HAPTIC) != 0;
    int rumbling = 0;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0, n = SDL_NumHaptics(); i < n; ++i)
            if (SDL_Haptic* device = SDL_HapticOpen(i)) {
                if (SDL_HapticRumbleSupported(device) == SDL_TRUE) ++rumbling;
                SDL_HapticClose(device);
            }
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    std::unique_ptr<Backend> rumble = MakeSdlRumbleBackend();
    if (rumbling == 0) {
        EXPECT_EQ(rumble, nullptr);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC) != 0, wasStarted) << "the haptic subsystem was left started";
        return;
    }
    ASSERT_NE(rumble, nullptr);
    Backend* raw = rumble.get();
    SetBackend(std::move(rumble));
    EXPECT_EQ(CurrentBackend(), raw);
    Play(Preset::Selection); // must return: a rumble never blocks
}

// A phone's motor is on or off: the presets become pulses whose length and spacing carry the strength.
TEST(HapticsVibrationTest, EachPresetBecomesAPatternAMotorCanPlay) {
    const std::pair<Preset, std::vector<uint32_t>> cases[] = {
        {Preset::Selection, {10}},                  // a faint tick: one short pulse
        {Preset::MediumImpact, {35}},               // strong: the whole length at once
        {Preset::RigidImpact, {25}},                // the hardest knock, short
        {Preset::SoftImpact, {10, 15, 10, 15, 10}}, // gentle: on for 40 % of its 60 ms
    };
    for (const auto& [preset, steps] : cases)
        EXPECT_EQ(VibrationOf(PatternOf(preset)), steps) << static_cast<int>(preset);
}

TEST(HapticsVibrationTest, AWeakPatternIsOnForItsStrengthsShareAndNeverRunsLong) {
    for (float strength : {0.1f, 0.2f, 0.3f, 0.45f}) {
        std::vector<uint32_t> steps = VibrationOf({strength, 1000});
        ASSERT_EQ(steps.size() % 2, 1u) << "a pattern ends on a pulse";
        uint32_t on = 0, total = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            total += steps[i];
            if (i % 2 == 0) on += steps[i];
        }
        EXPECT_LE(total, 1000u) << strength;
        EXPECT_NEAR(static_cast<float>(on) / static_cast<float>(total), strength, 0.05f) << strength;
    }
}

TEST(HapticsVibrationTest, NothingToFeelIsNoVibration) {
    EXPECT_TRUE(VibrationOf({0.0f, 40}).empty());
    EXPECT_TRUE(VibrationOf({1.0f, 0}).empty());
    EXPECT_TRUE(VibrationOf({std::nanf(""), 40}).empty());
    EXPECT_EQ(MakeBrowserVibrationBackend(), nullptr); // outside a browser nothing can vibrate
}
