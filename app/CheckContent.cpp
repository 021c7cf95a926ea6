// `skyraid check-content [DIR]`: reads every content file under DIR (default "content") the way the
// game does and lists every problem; the exit status is non-zero when there is any.
#include <cstdio>
#include <string>

#include "engine/content/Content.h"
#include "game/sound/GameSounds.h"

int RunCheckContent(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "content";
    if (argc > 2) {
        std::fprintf(stderr, "usage: skyraid check-content [DIR]\n");
        return 2;
    }
    RegisterGameSounds(); // sound fields name the clips the game synthesises at start-up
    engine::Content content;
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
