// The game's executable. `skyraid` alone plays; `skyraid <command> ...` runs one of the tools below.
#include <cstdio>
#include <string_view>

int RunCheckContent(int argc, char** argv);

namespace {
struct Command {
    const char* name;
    int (*run)(int argc, char** argv);  // gets argv from the command's own name on
};
constexpr Command kCommands[] = {
    {"check-content", RunCheckContent},
};
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        for (const Command& c : kCommands)
            if (std::string_view(argv[1]) == c.name) return c.run(argc - 1, argv + 1);
    std::puts("skyraid: nothing to play yet");
    return 0;
}
