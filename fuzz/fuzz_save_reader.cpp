// Feeds arbitrary bytes to the save-file reader, as a damaged or hand-edited file on a device would.
// Whatever it accepts must write back to a file that reads as the very same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/save/SaveXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SaveReadResult read = ReadSaveXml(bytes);
    if (!read.ok()) return 0;
    CheckSaveValues(read.data); // any record read can be judged
    std::string written = WriteSaveXml(read.data);
    SaveReadResult again = ReadSaveXml(written);
    if (!again.ok() || !SameBits(again.data, read.data)) std::abort();
    if (WriteSaveXml(again.data) != written) std::abort();
    return 0;
}
