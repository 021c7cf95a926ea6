#pragma once
// Named assets (materials, sprites, sound clips, animation clips) shared by every scene.
// Content registers them at start-up; authored fields name them; they live for the whole run.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class Assets {
public:
    static Assets& Get();

    template <class A> A* Add(std::string name, std::unique_ptr<A> asset) {
        A* raw = asset.get();
        Slot& slot = byKind_[AssetTraits<A>::kKind][std::move(name)];
        // A replaced asset stays alive: fields loaded earlier may still point at it.
        if (slot.owner) retired_.push_back(std::move(slot.owner));
        slot.ptr = raw;
        slot.owner = std::shared_ptr<void>(asset.release(), [](void* p) { delete static_cast<A*>(p); });
        return raw;
    }
    // Shares ownership with the caller (a content store that keeps its assets alive while its
    // templates point at them, even if a later load replaces the name here).
    template <class A> A* Share(std::string name, std::shared_ptr<A> asset) {
        Slot& slot = byKind_[AssetTraits<A>::kKind][std::move(name)];
        if (slot.owner) retired_.push_back(std::move(slot.owner));
        slot.ptr = asset.get();
        slot.owner = std::move(asset);
        return static_cast<A*>(slot.ptr);
    }
    template <class A> A* Find(std::string_view name) const {
        return static_cast<A*>(Find(AssetTraits<A>::kKind, name));
    }
    void* Find(std::string_view kind, std::string_view name) const;
    bool Contains(std::string_view kind, std::string_view name) const { return Find(kind, name) != nullptr; }
    void Clear() { byKind_.clear(); }

private:
    struct Slot {
        void* ptr = nullptr;
        std::shared_ptr<void> owner;
    };
    std::unordered_map<std::string, std::unordered_map<std::string, Slot>> byKind_;
    std::vector<std::shared_ptr<void>> retired_;
};

} // namespace engine
