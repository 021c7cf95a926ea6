#pragma once
// The clips the game can name: authored clip fields hold a clip's name and resolve it here.
//
// Clips live as long as their library; the game's library is made once, on first use, from the
// synthesised sounds.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
public:
    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The synthesised game sounds (see GameSounds.h).
    static ClipLibrary& Game();

    // Takes the clip; a second clip of a name already held is refused (nullptr) so that pointers
    // handed out earlier stay valid.
    AudioClip* Add(std::unique_ptr<AudioClip> clip);
    AudioClip* Find(std::string_view name) const;  // nullptr when there is none of that name
    size_t size() const { return clips_.size(); }
    const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
