#include "game/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/state/AnalyticsEvents.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<LevelManager> LevelManager::instance;

void LevelManager::OnCreate() {
    instance = this;
}

void LevelManager::Starter() {
    // The flag guards only this entry; a direct call to SpawnLevel would create another layout.
    if (hasSpwaned) return;
    SpawnLevel();
    hasSpwaned = true;
}

void LevelManager::SpawnLevel() {
    int levelNo = GameManager::instance ? GameManager::instance->levelNo : 1;
    AnalyticsEvents::LevelStarted(levelNo);
    AnalyticsEvents::MissionStarted(std::to_string(levelNo));

    if (isLevelSpawned) {
        World& world = World::Current();
        const Template* layout = nullptr;
        if (isLevelPicked) {
            if (levelNumber >= 0 && levelNumber < static_cast<int>(levels.size())) {
                layout = levels[static_cast<size_t>(levelNumber)].ptr;
                if (layout) spawned_ = world.Instantiate(*layout, &transform());
            }
        } else if (!levels.empty()) {
            int n = static_cast<int>(levels.size());
            // Beyond the last authored layout, every start picks one of them at random.
            int index = levelNo <= n ? levelNo - 1 : SharedRandom().Range(0, n);
            if (index >= 0) layout = levels[static_cast<size_t>(index)].ptr;
            if (layout) spawned_ = world.Instantiate(*layout, nullptr);
        }
        if (!layout) log::Warning("LevelManager: no layout for level {}", levelNo);
        // The battle will make and unmake blasts and shots of the kinds the layout holds: reserving
        // double now keeps its busiest moment off the heap.
        if (layout) World::ReserveStorage(1.0);
    }

    if (levelTheme.empty()) return;
    int theme = isThemeRandom ? SharedRandom().Range(0, static_cast<int>(levelTheme.size())) : themeNumber;
    if (theme < 0 || theme >= static_cast<int>(levelTheme.size())) return;
    RenderSettings::skybox = levelTheme[static_cast<size_t>(theme)].skyboxMaterial;
    RenderSettings::fogColor = levelTheme[static_cast<size_t>(theme)].fogColor;
}

SKY_REGISTER_RECORD(LevelTheme) {
    r.Field("themeName", &LevelTheme::themeName);
    r.Field("skyboxMaterial", &LevelTheme::skyboxMaterial);
    r.Field("fogColor", &LevelTheme::fogColor);
}

SKY_REGISTER_COMPONENT(LevelManager) {
    r.Field("isLevelSpawned", &LevelManager::isLevelSpawned);
    r.Field("levels", &LevelManager::levels);
    r.Field("isLevelPicked", &LevelManager::isLevelPicked);
    r.Field("levelNumber", &LevelManager::levelNumber);
    r.Field("isMultiTheme", &LevelManager::isMultiTheme);
    r.Field("levelTheme", &LevelManager::levelTheme);
    r.Field("isThemeRandom", &LevelManager::isThemeRandom);
    r.Field("themeNumber", &LevelManager::themeNumber);
    r.Action("Starter", &LevelManager::Starter);
}
