#include "app/GameContent.h"

#include <system_error>

std::filesystem::path FindContentFolder(const std::string& asked) {
    namespace fs = std::filesystem;
    if (!asked.empty()) return asked;
    std::error_code error;
    if (fs::is_directory("content", error)) return "content";
    // Started from elsewhere: the content beside the program, or in a folder above it (the build tree).
    // A folder that is not there is no error of the walk: it goes on up.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return "content";
    for (fs::path dir = exe.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
        std::error_code missing;
        if (fs::is_directory(dir / "content" / "scenes", missing)) return dir / "content";
    }
    return "content";
}

engine::ContentRules GameContentRules() {
    engine::ContentRules rules;
    // Bombs have a layer of their own that passes through the sensors and blast zones and the home
    // base (the main scene's layer rules): on any other a bomb meets what it must not. The player's
    // shots hit only the Target layer (and the ground), the enemy's only the airship's layer and the
    // base: a bunker elsewhere cannot be shot, an airship elsewhere cannot be hit.
    rules.layers = {{"BombController", 10},     {"PlayerController", 11}, {"BunkerController", 12},
                    {"BuidlingController", 12}, {"TargetController", 12}, {"BoosterController", 12}};
    rules.levelList = "LevelManager.levels";
    rules.levelRoot = "RoadBase";
    rules.targets = {"BunkerController", "BuidlingController", "TargetController"};
    rules.mainScene = "Main";
    rules.mainSceneFile = "scenes/main.json";
    rules.moments = {{"LevelEvent", "seconds", "whenFallen"}};
    return rules;
}
