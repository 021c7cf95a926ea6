// Feeds arbitrary bytes to the reader of the pending reminders, as a damaged or hand-edited file in
// the data folder would. Whatever it accepts must write back to text that reads as the same reminders.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/NotificationsStore.h"

using namespace engine::notifications;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Store store;
    std::string error;
    if (!ParseStore(bytes, store, error)) return 0;
    std::string written = StoreText(store);
    Store again;
    if (!ParseStore(written, again, error) || again.items.size() != store.items.size() ||
        again.nextId != store.nextId)
        std::abort();
    for (size_t i = 0; i < store.items.size(); ++i)
        if (again.items[i].pending.id != store.items[i].pending.id ||
            again.items[i].pending.due != store.items[i].pending.due)
            std::abort();
    if (StoreText(again) != written) std::abort();
    return 0;
}
