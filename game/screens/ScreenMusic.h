#pragma once
// The music of the screens: the title loop while the start screen shows, the battle loop from Play
// to the end of the level, then the win sting when it is won (the loss has its own, played by the
// airship). Tracks change with a short fade. Music plays on the mixer's music bus, so the player's
// Music switch turns it off; it only listens to the game and changes nothing in it.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ScreenMusic : public engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    engine::Ref<engine::AudioSource> musicSource; // on the music bus, looping
    engine::AudioClip* titleMusic = nullptr;
    engine::AudioClip* battleMusic = nullptr;
    engine::AudioClip* winSting = nullptr; // through the sound pool, like the loss jingle
    float volume = 1;
    float fadeSeconds = 0.6f; // real seconds, out and then in

    // --- State ------------------------------------------------------------------------------------
    const engine::AudioClip* playing() const; // the track heard now, or none
    engine::AudioClip* wanted() const;        // the track the game's state asks for

    void OnUpdate() override;

private:
    float level_ = 0; // the fade, 0 to 1
    bool wonHeard_ = false;
};
