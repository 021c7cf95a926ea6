/*
 * Owns the named clips and finds them by a linear scan, filling the game's library through Add so
 * that its duplicate check covers the synthesised sounds too.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/GameSounds.h"

namespace engine {

ClipLibrary& ClipLibrary::Game() {
    static ClipLibrary library;
    [[maybe_unused]] static const bool filled = [] {
        for (auto& clip : SynthesiseGameSounds()) library.Add(std::move(clip));
        return true;
    }();
    return library;
}

AudioClip* ClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
    if (!clip || Find(clip->name())) return nullptr;
    // Each clip has its own heap allocation, so growing the vector leaves returned pointers valid.
    clips_.push_back(std::move(clip));
    return clips_.back().get();
}

AudioClip* ClipLibrary::Find(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

}  // namespace engine
