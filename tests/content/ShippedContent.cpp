#include "ShippedContent.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameManager.h"
#include "game/waves/WaveLostPanel.h"

namespace shipped {

engine::Content& Store() {
    static engine::Content* store = [] {
        RegisterGameSounds();
        auto* c = new engine::Content;
        c->LoadDirectory(SKY_SHIPPED_CONTENT);
        if (!c->errors().empty()) return c; // the load test reports them
        std::ifstream in(SKY_CONTENT_HARNESS);
        std::stringstream text;
        text << in.rdbuf();
        c->AddFile("harness.json", text.str());
        c->Compile();
        return c;
    }();
    return *store;
}

std::string LevelName(int number) {
    return fmt::format("Level{:02d}", number);
}

Game::Game() {
    // As in the main scene: bombs fall through the volumes that look for targets, and those volumes
    // never see the player's own base.
    physics.SetLayerCollision(kSensorLayer, kBombLayer, false);
    physics.SetLayerCollision(kSensorLayer, kBaseLayer, false);
    engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
        // The view is copied into a string, so the entry outlives the log call.
        if (level >= engine::LogLevel::Warning) problems.emplace_back(line);
    });
}

Game::~Game() {
    // The sink captures this, so it is dropped before problems is destroyed.
    engine::log::SetSink({});
}

engine::GameObject* Game::StartLevel(int number) {
    const engine::Template* harness = Store().FindTemplate("LevelHarness");
    if (!harness) return nullptr;
    world.Instantiate(*harness);
    // The main scene's wave panels, which the layouts' wave moments call by their scene paths.
    engine::GameObject* canvas = world.CreateObject("Canvas");
    engine::GameObject* hud = world.CreateObject("Hud", &canvas->transform());
    world.CreateObject("WaveLostPanel", &hud->transform())->AddComponent<WaveLostPanel>();
    engine::GameObject* reinforcements = world.CreateObject("EnemyReinforcementPanel", &hud->transform());
    world.CreateObject("Words", &reinforcements->transform())->AddComponent<engine::Animation>();
    world.RunFrame(1.0f / 60);
    if (!GameManager::instance || !LevelManager::instance) return nullptr;
    GameManager::instance->levelNo = number;
    LevelManager::instance->Starter();
    return LevelManager::instance->spawnedLevel();
}

void Game::Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6.5, cut to 6 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world.RunFrame(1.0f / 60);
}

} // namespace shipped
