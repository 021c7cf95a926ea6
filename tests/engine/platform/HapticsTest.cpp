// Haptic presets go to the backend only while the global switch is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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

TEST_F(HapticsTest, TheDesktopBackendIsNoneOrARumbleThatCanPlay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Backend> rumble = MakeSdlRumbleBackend();
    if (rumble) rumble->Play(PatternOf(Preset::Selection)); // a machine with a pad: it must not block
    SUCCEED();
}
