#pragma once
// The game's sounds, synthesised by our own code at start-up: no sound files ship with the game.
//
// Each clip is mono at engine::kAudioSampleRate, peaks at kSoundPeak and has a fixed length. Registered as
// assets under the names below, which authored clip fields use to pick them.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"

// --- Names ----------------------------------------------------------------------------------------
namespace sounds {
inline constexpr const char* kExplosion = "explosion";
inline constexpr const char* kExplosionBig = "explosion_big";
inline constexpr const char* kRocketShot = "rocket_shot";
inline constexpr const char* kHumveeShot = "humvee_shot";
inline constexpr const char* kFail = "fail";
inline constexpr const char* kConfetti = "confetti";
inline constexpr const char* kSwap = "swap";
inline constexpr const char* kMatch = "match";
} // namespace sounds

inline constexpr float kSoundPeak = 0.9f;

// --- Synthesis ------------------------------------------------------------------------------------
std::unique_ptr<engine::AudioClip> SynthesiseExplosion();    // a building or a unit goes up: 1.2 s
std::unique_ptr<engine::AudioClip> SynthesiseExplosionBig(); // a gas tank: deeper, longer, crackling: 2 s
std::unique_ptr<engine::AudioClip> SynthesiseRocketShot();   // launch thump and a fading hiss: 0.7 s
std::unique_ptr<engine::AudioClip> SynthesiseHumveeShot();   // three rounds of the mounted gun: 0.3 s
std::unique_ptr<engine::AudioClip> SynthesiseFail();     // four falling notes, the last one wobbling: 1.6 s
std::unique_ptr<engine::AudioClip> SynthesiseConfetti(); // a popper and falling sparkles: 1 s
std::unique_ptr<engine::AudioClip> SynthesiseSwap();     // a quick whoosh with a rising glide: 0.4 s
std::unique_ptr<engine::AudioClip> SynthesiseMatch();    // a bright rising arpeggio: 0.7 s

// All eight, in the order above.
std::vector<std::unique_ptr<engine::AudioClip>> SynthesiseGameSounds();

// --- Start-up -------------------------------------------------------------------------------------
// Makes the eight sounds and adds them to the assets under their names. A name already taken is
// left alone, so calling it again never frees a clip that fields point at.
void RegisterGameSounds(engine::Assets& assets = engine::Assets::Get());
