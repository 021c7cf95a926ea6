// `skyraid`: the game, and its subcommands for saves and content.
#include <string_view>

#include "app/Play.h"
#include "app/Reminders.h"
#include "app/SaveCommand.h"
#include "engine/EngineTypes.h"
#include "engine/platform/DataFolder.h"
#include "game/GameTypes.h"

int RunCheckContent(int argc, char** argv); // app/CheckContent.cpp; argv[0] is "check-content"
int RunSimCommand(int argc, char** argv);   // app/SimCommand.cpp; argv[0] is "sim"
int RunGallery(int argc, char** argv);      // app/Gallery.cpp; argv[0] is "gallery"

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc)
            engine::platform::SetDataFolder(argv[++i]);
        else if (arg.starts_with("--data-dir="))
            engine::platform::SetDataFolder(std::string(arg.substr(11)));
    }
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "save") return RunSaveCommand(argc, argv);
    if (command == "check-content") return RunCheckContent(argc - 1, argv + 1);
    if (command == "sim") return RunSimCommand(argc - 1, argv + 1);
    if (command == "reminders") return RunRemindersCommand(argc - 1, argv + 1);
    if (command == "gallery") return RunGallery(argc - 1, argv + 1);
    return RunPlay(argc, argv);
}
