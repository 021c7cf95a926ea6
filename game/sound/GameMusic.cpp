// The two music loops, written note by note and played by a handful of simple instruments. Each
// loop is eight bars; notes ringing past the end are folded onto the start, so the loop runs on
// without a seam.

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/Synth.h"
#include "game/sound/GameSounds.h"

using namespace engine;

namespace {
using namespace engine::synth;
// Half the output rate: the music has little above 10 kHz, and takes half the time to make and half
// the memory; the mixer plays it at the output rate.
constexpr int kRate = kAudioSampleRate / 2;
constexpr float kTau = 2 * 3.14159265f;

// Names a note for reuse: the instrument, its pitch or variant, and its length in beats.
uint64_t Sound(int instrument, int pitch, float beats = 0) {
    return static_cast<uint64_t>(instrument) << 32 | static_cast<uint64_t>(pitch & 0xff) << 16 |
           (static_cast<uint64_t>(std::lround(beats * 64)) & 0xffff);
}

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The loop being written: its beat, its length and the sum of its notes so far.
struct Score {
    float beat; // seconds
    int bars;
    std::vector<float> mix;
    Score(float bpm, int barCount) : beat(60.0f / bpm), bars(barCount) {
        mix.assign(static_cast<size_t>(std::lround((Length() + 2.0f) * kRate)), 0.0f); // room for tails
    }
    float Length() const { return beat * 4.0f * static_cast<float>(bars); }
    size_t Frames() const { return static_cast<size_t>(std::lround(Length() * kRate)); }

    // Adds `seconds` of `voice` (a function of time since the note began) from beat `at`. A note is
    // rendered once and reused: the same instrument, pitch and length (`sound`) always sound alike.
    template <class Voice> void Add(uint64_t sound, float at, float seconds, float gain, Voice voice) {
        auto count = static_cast<size_t>(seconds * kRate);
        std::vector<float>& note = notes[sound ^ (static_cast<uint64_t>(count) << 40)];
        if (note.empty()) {
            note.resize(count);
            for (size_t i = 0; i < count; ++i) note[i] = voice(static_cast<float>(i) / kRate);
        }
        auto first = static_cast<size_t>(std::lround(at * beat * kRate));
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) mix[first + i] += gain * note[i];
    }
    std::map<uint64_t, std::vector<float>> notes;

    std::unique_ptr<AudioClip> Finish(const char* name, float loud) {
        WrapTail(mix, Frames());
        Normalise(mix, kSoundPeak);
        LimitLoudness(mix, loud, kRate);
        return std::make_unique<AudioClip>(name, std::move(mix), kRate);
    }
};

// Held for `length` seconds, then let go over `release`: 1 while held after a rise over `attack`.
float Held(float t, float length, float attack, float release) {
    if (t < 0) return 0;
    float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    return t < length ? rise : rise * std::max(0.0f, 1.0f - (t - length) / release);
}

// --- Instruments ----------------------------------------------------------------------------------
// A soft pad: two slightly detuned voices, darkened.
void Pad(Score& s, float at, float beats, int midi, float gain) {
    float length = beats * s.beat;
    Oscillator o[2];
    LowPass lp;
    float hz = Hz(midi);
    s.Add(Sound(1, midi, beats), at, length + 0.5f, gain * 1.4f, [=](float t) mutable {
        float v = o[0].Rich(hz * 1.0025f, kRate, 0.4f, 0.2f) + o[1].Rich(hz * 0.9975f, kRate, 0.4f, 0.2f);
        return lp.Process(v, 1600, kRate) * Held(t, length, 0.25f, 0.45f);
    });
}

// A round bass note, plucked.
void Bass(Score& s, float at, float beats, int midi, float gain) {
    float length = beats * s.beat;
    Oscillator o;
    LowPass lp;
    float hz = Hz(midi);
    s.Add(Sound(2, midi, beats), at, length + 0.06f, gain, [=](float t) mutable {
        float env = Held(t, length, 0.004f, 0.05f) * (0.55f + 0.45f * Decay(t, 0.18f));
        return lp.Process(o.Rich(hz, kRate, 0.7f, 0.4f), 900, kRate) * env;
    });
}

// A small bell for arpeggios.
void Bell(Score& s, float at, int midi, float gain) {
    Oscillator o;
    float hz = Hz(midi);
    s.Add(Sound(3, midi), at, 0.9f, gain,
          [=](float t) mutable { return o.Rich(hz, kRate, 0.25f, 0.08f) * AttackDecay(t, 0.003f, 0.28f); });
}

// A brassy lead that sings a little as it holds.
void Lead(Score& s, float at, float beats, int midi, float gain) {
    float length = beats * s.beat;
    Oscillator o;
    LowPass lp;
    float hz = Hz(midi);
    s.Add(Sound(4, midi, beats), at, length + 0.1f, gain, [=](float t) mutable {
        float vibrato = 1.0f + 0.005f * std::sin(kTau * 5.0f * t) * std::min(1.0f, t / 0.3f);
        return lp.Process(o.Rich(hz * vibrato, kRate, 0.5f, 0.3f), 2800, kRate) *
               Held(t, length, 0.015f, 0.08f);
    });
}

void Kick(Score& s, float at, float gain) {
    Oscillator o;
    s.Add(Sound(5, 0), at, 0.35f, gain,
          [=](float t) mutable { return o.Sine(48 + 90 * Decay(t, 0.035f), kRate) * Decay(t, 0.16f); });
}

void Snare(Score& s, float at, float gain, uint32_t seed) {
    Noise n(seed);
    LowPass dark, top;
    Oscillator body;
    s.Add(Sound(6, static_cast<int>(seed)), at, 0.3f, gain, [=](float t) mutable {
        float x = n.Next();
        float band = top.Process(x, 6000, kRate) - dark.Process(x, 900, kRate);
        return band * Decay(t, 0.09f) + 0.4f * body.Sine(190, kRate) * Decay(t, 0.04f);
    });
}

void Hat(Score& s, float at, float gain, uint32_t seed) {
    Noise n(seed);
    LowPass dark;
    s.Add(Sound(7, static_cast<int>(seed)), at, 0.08f, gain, [=](float t) mutable {
        float x = n.Next();
        return (x - dark.Process(x, 7000, kRate)) * Decay(t, 0.022f);
    });
}

struct Chord {
    int root;     // the bass note
    int tones[3]; // the pad's
};
} // namespace

// --- The title ------------------------------------------------------------------------------------
std::unique_ptr<AudioClip> SynthesiseTitleMusic() {
    // C, Am, F, G, C, Em, F, G: a bar each, a pad under a rippling bell and a bass on one and three.
    const Chord chords[8] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
                             {48, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    Score s(84, 8);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        auto at = static_cast<float>(bar * 4);
        for (int tone : c.tones) Pad(s, at, 4, tone, 0.12f);
        Bass(s, at, 1.8f, c.root, 0.45f);
        Bass(s, at + 2, 1.8f, c.root + (bar % 2 ? 7 : 12), 0.35f);
        const int ripple[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            int up = e >= 4 && bar % 2 ? 24 : 12;
            Bell(s, at + 0.5f * static_cast<float>(e), c.tones[ripple[e]] + up, e % 2 ? 0.10f : 0.14f);
        }
    }
    return s.Finish(sounds::kTitleMusic, loudness::kMusic);
}

// --- The battle -----------------------------------------------------------------------------------
namespace {
struct Tone {
    float at, beats;
    int midi;
};
// The lead's riff, a bar a line, over the second half of the loop.
const std::vector<Tone> kRiff[4] = {
    {{0, 1, 69}, {1, 0.5f, 72}, {1.5f, 0.5f, 71}, {2, 1, 69}, {3, 1, 64}},
    {{0, 1, 65}, {1, 0.5f, 69}, {1.5f, 0.5f, 67}, {2, 2, 65}},
    {{0, 1, 68}, {1, 1, 71}, {2, 1, 76}, {3, 1, 74}},
    {{0, 3, 76}, {3, 1, 71}},
};
} // namespace

std::unique_ptr<AudioClip> SynthesiseBattleMusic() {
    // Am, F, C, G, Am, F, E, E: four on the floor, a bass on every eighth, the riff in the second half.
    const Chord chords[8] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
                             {45, {57, 60, 64}}, {41, {57, 60, 65}}, {40, {56, 59, 64}}, {40, {56, 59, 64}}};
    Score s(132, 8);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        auto at = static_cast<float>(bar * 4);
        for (int tone : c.tones) Pad(s, at, 4, tone, 0.07f);
        for (int e = 0; e < 8; ++e)
            Bass(s, at + 0.5f * static_cast<float>(e), 0.42f, c.root + (e % 2 ? 12 : 0), 0.4f);
        for (int b = 0; b < 4; ++b) {
            auto beat = at + static_cast<float>(b);
            Kick(s, beat, 0.7f);
            // A few takes of each drum, in turn.
            if (b % 2) Snare(s, beat, 0.45f, 0xD1 + static_cast<uint32_t>(bar + b) % 4);
            Hat(s, beat + 0.5f, 0.22f, 0xE1 + static_cast<uint32_t>(bar + b) % 4);
        }
        if (bar >= 4)
            for (const Tone& t : kRiff[bar - 4]) Lead(s, at + t.at, t.beats * 0.9f, t.midi, 0.2f);
    }
    return s.Finish(sounds::kBattleMusic, loudness::kMusic);
}
