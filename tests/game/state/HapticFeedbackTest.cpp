// Interface haptics: each preset the game names reaches the device, and the player's haptics
// switch silences them all.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Haptics.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;
using Haptic = VariablesExtensions::HapticTypes;

namespace {
// Holds a pointer to the fixture's vector instead of its own list, because SetBackend takes
// ownership of the backend and the tests would have no way to reach inside it. The vector must
// therefore outlive the backend.
struct Recording : haptics::Backend {
    std::vector<haptics::Pattern>* played;
    explicit Recording(std::vector<haptics::Pattern>* out) : played(out) {}
    void Play(const haptics::Pattern& p) override { played->push_back(p); }
};

class HapticFeedbackTest : public StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        haptics::SetBackend(std::make_unique<Recording>(&played));
    }
    // The backend is shared by the whole process, so it is dropped here, while the `played` vector
    // it points to still exists.
    void TearDown() override {
        haptics::SetBackend(nullptr);
        StateSceneTest::TearDown();
    }
    std::vector<haptics::Pattern> played;
};

bool Same(const haptics::Pattern& a, const haptics::Pattern& b) {
    return a.strength == b.strength && a.milliseconds == b.milliseconds;
}
} // namespace

TEST_F(HapticFeedbackTest, EachPresetPlaysTheDevicesPatternOfTheSameName) {
    const std::pair<Haptic, haptics::Preset> presets[] = {
        {Haptic::Selection, haptics::Preset::Selection},
        {Haptic::MediumImpact, haptics::Preset::MediumImpact},
        {Haptic::RigidImpact, haptics::Preset::RigidImpact},
        {Haptic::SoftImpact, haptics::Preset::SoftImpact}};
    for (const auto& [game, device] : presets) {
        // Emptied for each preset, so that a size of 1 means this call played exactly one pattern.
        played.clear();
        VariablesExtensions::HapticFeedback(game);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_TRUE(Same(played[0], haptics::PatternOf(device))) << static_cast<int>(game);
    }
}

TEST_F(HapticFeedbackTest, ThePlayersSwitchSilencesEveryPreset) {
    LoadLevel();
    gm().HapticButton();
    VariablesExtensions::HapticFeedback(Haptic::RigidImpact);
    VariablesExtensions::HapticFeedback(Haptic::Selection);
    EXPECT_TRUE(played.empty());
    // A second press turns haptics on again. The final size of 1 also shows that the two silenced
    // calls were dropped and not held back for later.
    gm().HapticButton();
    VariablesExtensions::HapticFeedback(Haptic::RigidImpact);
    EXPECT_EQ(played.size(), 1u);
}
