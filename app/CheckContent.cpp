// `skyraid check-content [DIR]`: reads every content file under DIR (default: the game's content
// folder), its models and its fonts the way the game does and lists every problem, the rules of play
// included (a main scene and at least one level); the exit status is non-zero when there is any.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/GameContent.h"
#include "engine/content/Content.h"
#include "engine/render/Font.h"
#include "engine/render/ModelLibrary.h"
#include "game/sound/GameSounds.h"

int RunCheckContent(int argc, char** argv) {
    constexpr const char* kUsage = "usage: skyraid check-content [DIR]\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string dir = argc > 1 ? argv[1] : FindContentFolder("").string();
    if (argc > 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    RegisterGameSounds(); // sound fields name the clips the game synthesises at start-up
    engine::Content content;
    content.SetRules(GameContentRules());
    content.LoadDirectory(dir);
    // Every model file must be one the renderer can draw.
    engine::render::ModelLibrary models;
    std::string fileErrors;
    models.LoadFolder(std::filesystem::path(dir) / "models", fileErrors);
    // The fonts are read as the window reads them: a damaged one is named here, not met at start-up.
    for (const char* face : {engine::render::FontSet::kRegularFile, engine::render::FontSet::kBoldFile}) {
        engine::render::Font font;
        std::string fontError;
        if (!font.Load((std::filesystem::path(dir) / "fonts" / face).string(), fontError))
            fileErrors += fontError + "\n";
    }
    std::size_t fileErrorCount = 0;
    for (char c : fileErrors) fileErrorCount += c == '\n';
    if (!content.errors().empty() || fileErrorCount > 0) {
        std::fputs(content.ErrorReport().c_str(), stderr);
        std::fputs(fileErrors.c_str(), stderr);
        std::size_t count = content.errors().size() + fileErrorCount;
        std::fprintf(stderr, "%zu error%s in %s\n", count, count == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("%s: %zu files, %zu templates, %zu scenes, %d models, no errors\n", dir.c_str(),
                content.fileCount(), content.templateNames().size(), content.sceneNames().size(),
                models.Count());
    return 0;
}
