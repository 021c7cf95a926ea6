#include "app/SimLevel.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/map/GameLevelsMap.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

// The engine's services joined to one world's frame, in the order of their phases: input, physics in
// the fixed step, the interface, value animations, particles (their hits see the bodies where the
// step left them), clip animations, sound time.
struct StartedLevel::Services {
    explicit Services(uint64_t seed) {
        world.random().Seed(seed);
        world.AddSystem(engine::AudioFrameSystem::kPhase, &audioTime);
    }
    ~Services() { world.RemoveSystem(&audioTime); }
    engine::World world;
    engine::AudioFrameSystem audioTime;
    engine::input::InputSystem input{world};
    engine::Physics physics{world};
    engine::ui::UiSystem ui{world};
    engine::tween::TweenSystem tweens{world};
    engine::ParticleSimulation particles{world};
    engine::AnimationSystem animations{world};
};

StartedLevel::StartedLevel(const engine::Content& content, int32_t level, uint64_t seed)
    : services_(std::make_unique<Services>(seed)) {
    if (!content.FindScene(kSimScene)) {
        error_ = std::string("the content has no scene \"") + kSimScene + "\"";
        return;
    }
    engine::World& world = services_->world;
    content.RegisterScenes(world);
    world.LoadSceneNow(kSimScene);
    // The first frame loads the save; the level number then is the one the player would have reached.
    world.RunFrame(SimSession::kFrameTime);
    if (level <= 0) return;
    GameManager* game = GameManager::instance.Get();
    if (!game) {
        error_ = std::string("the scene \"") + kSimScene + "\" has no GameManager";
        return;
    }
    game->levelNo = level;
    game->levelNoText = level;
    // As the map's play button does; a scene without a map starts the level from the save manager.
    if (GameLevelsMap* map = GameLevelsMap::Instance.Get())
        map->StartLevel();
    else if (SaveManager* save = SaveManager::instance.Get())
        save->SecondLoad();
    else
        error_ = std::string("the scene \"") + kSimScene + "\" has neither a level map nor a save manager";
}

StartedLevel::~StartedLevel() = default;
engine::World* StartedLevel::world() {
    return &services_->world;
}
engine::input::InputSystem* StartedLevel::input() {
    return &services_->input;
}

int32_t CountLevels(const engine::Content& content) {
    if (!content.FindScene(kSimScene)) return -1;
    StartedLevel scene(content, 0, 1);
    LevelManager* levels = LevelManager::instance.Get();
    return levels ? static_cast<int32_t>(levels->levels.size()) : 0;
}

SimOutcome PlayLevel(const engine::Content& content, const SimLevelRun& run, std::string& error) {
    StartedLevel level(content, run.level, run.seed);
    if (!level.error().empty()) {
        error = level.error();
        return {};
    }
    if (run.record) {
        run.record->seed = run.seed;
        run.record->level = run.level;
    }
    SimSession session(*level.world(), *level.input(), *run.pilot, run.record);
    return session.Run(run.maxSeconds);
}
