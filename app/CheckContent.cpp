// `skyraid check-content [DIR]`: reads every content file under DIR (default: the game's content
// folder) the way the game does and lists every problem, the rules of play included; the exit
// status is non-zero when there is any.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/GameContent.h"
#include "engine/audio/GameSounds.h"
#include "engine/content/Content.h"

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
    engine::RegisterGameSounds(); // sound fields name the clips the game synthesises at start-up
    engine::Content content;
    content.SetRules(GameContentRules());
    content.LoadDirectory(dir);
    if (!content.errors().empty()) {
        std::fputs(content.ErrorReport().c_str(), stderr);
        std::fprintf(stderr, "%zu error%s in %s\n", content.errors().size(),
                     content.errors().size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("%s: %zu files, %zu templates, %zu scenes, no errors\n", dir.c_str(), content.fileCount(),
                content.templateNames().size(), content.sceneNames().size());
    return 0;
}
