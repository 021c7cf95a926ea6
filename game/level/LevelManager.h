#pragma once
// Puts the level's playing field into the scene when the player starts a level: the layout chosen by
// the level number (or a fixed one, or none when the scene holds its own), and the sky and fog of a theme.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/graphics/Graphics.h"

struct LevelTheme {
    std::string themeName;
    engine::Material* skyboxMaterial = nullptr;
    engine::Color fogColor{0.75f, 0.85f, 0.95f, 1};
};

class LevelManager : public engine::Component {
public:
    static engine::Ref<LevelManager> instance;
    bool isLevelSpawned = true;
    std::vector<engine::TemplateRef> levels;
    bool isLevelPicked = false;
    int32_t levelNumber = 0;
    bool isMultiTheme = false;
    std::vector<LevelTheme> levelTheme;
    bool isThemeRandom = false;
    int32_t themeNumber = 0;
    bool hasSpwaned = false;

    void Starter();
    void SpawnLevel();
    engine::GameObject* spawnedLevel() const { return spawned_.Get(); }

    void OnCreate() override;

private:
    engine::Ref<engine::GameObject> spawned_;
};
