#include "engine/core/Assets.h"

namespace engine {

Assets& Assets::Get() {
    static auto* assets = new Assets(); // immortal: fields in statics may point into it at exit
    return *assets;
}

void* Assets::Find(std::string_view kind, std::string_view name) const {
    auto k = byKind_.find(std::string(kind));
    if (k == byKind_.end()) return nullptr;
    auto n = k->second.find(std::string(name));
    return n == k->second.end() ? nullptr : n->second.ptr;
}

} // namespace engine
