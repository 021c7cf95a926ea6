// Feeds arbitrary bytes to the replay reader, as a damaged, hand-edited or hostile replay file would.
// It must answer with an error naming the file and its line, or a record whose stick and bomb presses
// can be asked for at any step, never crash, hang or take memory without bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/sim/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ReplayRecord> record = ParseReplay(bytes, "fuzz.replay", error);
    if (!record) {
        if (error.rfind("fuzz.replay", 0) != 0) std::abort();
        return 0;
    }
    const size_t steps = record->steps.size();
    for (size_t step : {size_t{0}, steps / 2, steps > 0 ? steps - 1 : 0}) (void)record->steps[step];
    for (size_t i = 1; i < record->bombFrames.size(); ++i)
        if (record->bombFrames[i] < record->bombFrames[i - 1]) std::abort();
    return 0;
}
