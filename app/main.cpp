#include <cstdio>
#include <string_view>

#include "app/SaveCommand.h"
#include "engine/platform/DataFolder.h"

int RunCheckContent(int argc, char** argv);  // app/CheckContent.cpp; argv[0] is "check-content"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "save") return RunSaveCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "check-content") return RunCheckContent(argc - 1, argv + 1);
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) engine::platform::SetDataFolder(argv[++i]);
        else if (arg.starts_with("--data-dir=")) engine::platform::SetDataFolder(std::string(arg.substr(11)));
    }
    std::puts("skyraid: nothing to play yet");
    return 0;
}
