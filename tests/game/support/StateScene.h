#pragma once
// A small level scene for game-state tests: the game manager, the save manager (writing into a fresh
// data folder, watched by a SaveSpy) and a main canvas with its panels, sound and haptics toggles and
// three currency panels (Coins, Gems, Cash). Analytics events, save files written and scene loads all
// land on one timeline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Widgets.h"
#include "game/canvas/MainCanvas.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"
#include "tests/game/support/SaveSpy.h"

namespace statetest {

// Presses keys during the next frame's input phase (the frame start clears last frame's presses).
class KeyPresser final : public engine::FrameSystem {
public:
    std::vector<engine::Key> next;
    void RunPhase(engine::FramePhase, engine::World& world) override;

private:
    std::vector<engine::Key> held_;
};

struct SceneConfig {
    bool isTesting = false;
    bool isShowingFPS = false;
    bool saveDisabled = false;
    VariablesExtensions::CurrencyType currencyType = VariablesExtensions::CurrencyType::Cash;
    float currency = 0;
    int currencyPanels = 3;
    bool withCanvas = true;
};

class StateSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the scene "Level", loads it and runs its first frame.
    void LoadLevel();
    void Frames(int n = 1);
    void Press(std::vector<engine::Key> keys); // pressed during the next frame
    // Reads the save as the airship does when it starts; on a first start that writes the file from
    // the game's state.
    void ReadSave();

    GameManager& gm() { return *GameManager::instance; }
    MainCanvas& canvas() { return *MainCanvas::instance; }
    engine::GameObject* Find(const char* path) { return world.Find(path); }
    bool Shown(const char* path) { return Find(path) && Find(path)->activeSelf(); }
    // The timeline entries of one kind: "event:...", "save:written", "scene".
    std::vector<std::string> Entries(std::string_view prefix) const;

    SaveSpy saves; // before the world: the data folder outlives the save manager
    engine::World world;
    engine::tween::TweenSystem tweens{world};
    SceneConfig config;
    std::vector<std::string> timeline;
    int scenesBuilt = 0;
    KeyPresser keys;
};

} // namespace statetest
