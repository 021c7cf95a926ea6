#include "app/GameContent.h"

#include <system_error>

namespace {
bool HasScenes(const std::filesystem::path& dir) {
    std::error_code missing; // a folder that is not there is no error of the search: it goes on
    return std::filesystem::is_directory(dir / "scenes", missing);
}
} // namespace

std::filesystem::path FindContentFolder(const std::string& asked) {
    namespace fs = std::filesystem;
    if (!asked.empty()) return asked;
    std::error_code error;
    if (fs::is_directory("content", error)) return "content";
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // Installed: the content where `cmake --install` put it beside the program (share/skyraid).
#ifdef SKYRAID_INSTALLED_CONTENT
    if (!error && HasScenes(exe.parent_path() / SKYRAID_INSTALLED_CONTENT))
        return (exe.parent_path() / SKYRAID_INSTALLED_CONTENT).lexically_normal();
#endif
        // Built anywhere: the source tree's content the build was configured with.
#ifdef SKYRAID_SOURCE_CONTENT
    if (HasScenes(SKYRAID_SOURCE_CONTENT)) return SKYRAID_SOURCE_CONTENT;
#endif
    // Else the content beside the program, or in a folder above it (a build tree inside the source).
    if (error) return "content";
    for (fs::path dir = exe.parent_path(); dir.has_relative_path(); dir = dir.parent_path())
        if (HasScenes(dir / "content")) return dir / "content";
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
