// Feeds arbitrary bytes to the play-script reader, as a damaged or hand-written script would. It must
// answer with an error naming the script and its line, or steps in frame order within the frames a
// script may name, never crash or hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<PlayScript> script = ParsePlayScript(text, "fuzz.txt", error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    long last = 0;
    for (const ScriptStep& step : script->steps) {
        if (step.frame < 1 || step.frame > kLastScriptFrame || step.frame < last) std::abort();
        last = step.frame;
    }
    return 0;
}
