#pragma once
// The game's sounds, synthesised by our own code at start-up: no sound files ship with the game.
//
// Each clip is mono at engine::kAudioSampleRate, peaks at no more than kSoundPeak and has a fixed
// length. Registered as assets under the names below, which authored clip fields use to pick them.
//
// Loudness is the RMS over a clip's length. The explosion is the battle's measure: no sound is made
// louder than kLoudestEvent times an explosion, the airship's engine hums well under it, and the
// music loops sit under every effect. The loops (the engine and the two music tracks) start over
// seamlessly and have no fades.

#include <future>
#include <memory>
#include <utility>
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
inline constexpr const char* kWin = "win";
inline constexpr const char* kBombDrop = "bomb_drop";
inline constexpr const char* kBigBombDrop = "big_bomb_drop";
inline constexpr const char* kBombReady = "bomb_ready";
inline constexpr const char* kClick = "click";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kFortressAlarm = "fortress_alarm";
inline constexpr const char* kFortressFall = "fortress_fall";
inline constexpr const char* kEngine = "airship_engine";    // a loop
inline constexpr const char* kTitleMusic = "music_title";   // a loop
inline constexpr const char* kBattleMusic = "music_battle"; // a loop
} // namespace sounds

inline constexpr float kSoundPeak = 0.9f;
// The loudest any sound may be, as a multiple of an explosion's loudness.
inline constexpr float kLoudestEvent = 1.5f;

// What each kind of sound is brought down to (engine::synth::Loudness: the RMS of its loudest 0.4 s),
// from the explosion's, which peaks at kSoundPeak.
namespace loudness {
inline constexpr float kExplosion = 0.15f;
inline constexpr float kBigBlast = 1.35f * kExplosion;  // a gas tank
inline constexpr float kSting = 1.3f * kExplosion;      // the win and loss jingles
inline constexpr float kCheer = 1.2f * kExplosion;      // confetti
inline constexpr float kShot = 0.8f * kExplosion;       // enemy fire, the most frequent sound
inline constexpr float kInterface = 0.65f * kExplosion; // clicks, coins, the ready ping, purchases
inline constexpr float kBomb = 0.55f * kExplosion;      // a bomb let go: under the blast it makes
inline constexpr float kEngine = 0.33f * kExplosion;    // full throttle: always there, never in the way
inline constexpr float kMusic = 0.4f * kExplosion;      // under every effect
} // namespace loudness

// --- Synthesis ------------------------------------------------------------------------------------
std::unique_ptr<engine::AudioClip> SynthesiseExplosion();    // a building or a unit goes up: 1.2 s
std::unique_ptr<engine::AudioClip> SynthesiseExplosionBig(); // a gas tank: deeper, longer, crackling: 2 s
std::unique_ptr<engine::AudioClip> SynthesiseRocketShot();   // launch thump and a fading hiss: 0.7 s
std::unique_ptr<engine::AudioClip> SynthesiseHumveeShot();   // three rounds of the mounted gun: 0.3 s
std::unique_ptr<engine::AudioClip> SynthesiseFail();     // four falling notes, the last one wobbling: 1.6 s
std::unique_ptr<engine::AudioClip> SynthesiseConfetti(); // a popper and falling sparkles: 1 s
std::unique_ptr<engine::AudioClip> SynthesiseSwap();     // a quick whoosh with a rising glide: 0.4 s
std::unique_ptr<engine::AudioClip> SynthesiseMatch();    // a bright rising arpeggio: 0.7 s
std::unique_ptr<engine::AudioClip> SynthesiseWin();      // a rising brass fanfare and a held chord: 1.8 s
std::unique_ptr<engine::AudioClip> SynthesiseBombDrop(); // the hook's clunk and a falling whistle: 0.6 s
std::unique_ptr<engine::AudioClip> SynthesiseBigBombDrop(); // a heavier clunk, a longer lower whistle: 1 s
std::unique_ptr<engine::AudioClip>
SynthesiseBombReady(); // the big bomb locked in: a click and two rising pings: 0.45 s
std::unique_ptr<engine::AudioClip> SynthesiseClick(); // a short soft tick under a finger: 0.06 s
std::unique_ptr<engine::AudioClip> SynthesiseCoin();  // two bright pings: 0.4 s
// The boss fortress (in FortressSounds.cpp).
std::unique_ptr<engine::AudioClip> SynthesiseFortressAlarm(); // a rising and falling siren, twice: 1.6 s
std::unique_ptr<engine::AudioClip> SynthesiseFortressFall();  // a long deep rumble of walls coming down: 2 s
std::unique_ptr<engine::AudioClip> SynthesiseEngine(); // the airship's propellers and motor, a 2 s loop
// The music loops, eight bars each (in GameMusic.cpp).
std::unique_ptr<engine::AudioClip> SynthesiseTitleMusic();  // calm, C major, 84 beats a minute
std::unique_ptr<engine::AudioClip> SynthesiseBattleMusic(); // driving, A minor, 132 beats a minute

// Every sound above, in the order above.
std::vector<std::unique_ptr<engine::AudioClip>> SynthesiseGameSounds();

// --- Start-up -------------------------------------------------------------------------------------
// Makes the sounds and adds them to the assets under their names. A name already taken is left
// alone (and not made again), so calling it again never frees a clip that fields point at.
void RegisterGameSounds(engine::Assets& assets = engine::Assets::Get());

// The same sounds made on worker threads, one a sound, from construction on: the window and GL come
// up meanwhile, and a player waits only for the longest of them. Register() waits for those not done
// yet and adds them as RegisterGameSounds does. (Made in turn on Register() where there are no
// threads: the browser.)
class GameSoundsInTheMaking {
public:
    GameSoundsInTheMaking();
    void Register(engine::Assets& assets = engine::Assets::Get());

private:
    std::vector<std::pair<const char*, std::future<std::unique_ptr<engine::AudioClip>>>> making_;
};
