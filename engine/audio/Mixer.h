#pragma once
// The mixer: a fixed set of voices summed into one mono stream.
//
// With a device open, SDL's audio thread pulls the stream in real time (SDL_AUDIODRIVER=dummy too);
// every call here then takes the device lock. Without a device the mixer stands still until it is
// advanced by hand with Mix or Advance, which is how tests and headless runs keep sound time exact.
// Muting silences the output but voices keep running, so a muted sound still ends on time.
//
// Every voice plays on one of two buses, effects or music, each with its own on/off switch and gain
// (the player's Sound and Music switches). A bus switched off is silent but its voices keep their
// time, like a mute. Pausing is different: every sound playing holds its place, silent, until the
// mixer resumes, so a paused game's sounds pick up where they stopped; sounds started during the
// pause (the clicks of a pause menu) play as usual.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one sound started on one voice of one mixer; it goes stale when the voice is given to
// another sound.
struct Voice {
    static constexpr int kNone = -1;
    int index = kNone;
    uint32_t generation = 0;
    explicit operator bool() const { return index != kNone; }
    bool operator==(const Voice&) const = default;
};

// Where a voice's sound goes on its way to the output.
enum class Bus : int32_t { Effects = 0, Music = 1 };
inline constexpr int kBusCount = 2;

// One sound started, as a mixer's log keeps it.
struct StartedSound {
    std::string clip; // its name
    double seconds;   // the mixer's own time when it started
    float volume;
    Bus bus;
    bool loop;
};

class Mixer {
public:
    static constexpr int kDefaultVoices = 32;

    explicit Mixer(int voices = kDefaultVoices, int sampleRate = kAudioSampleRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The mixer audio sources play through. A default one without a device exists from first use;
    // the application or a test puts its own in place and gets the previous one back.
    static Mixer& Current();
    static Mixer* SwapCurrent(Mixer* mixer);

    // --- Device -----------------------------------------------------------------------------------
    // Opens SDL's default output and starts pulling samples. False, with the reason in
    // deviceError(), when there is no usable device; the mixer then stays in hand-advanced mode.
    bool OpenDevice();
    void CloseDevice();
    bool hasDevice() const { return device_ != 0; }
    const std::string& deviceError() const { return deviceError_; }
    int sampleRate() const { return sampleRate_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // --- Voices -----------------------------------------------------------------------------------
    // Starts the clip from its beginning on a free voice of `bus`. An empty Voice when every voice is
    // busy or the clip has no samples: the sound is dropped. A looping voice starts over at the end of
    // its clip and plays until stopped.
    Voice Play(const AudioClip& clip, float volume = 1, Bus bus = Bus::Effects, bool loop = false);
    void Stop(Voice voice); // a stale or empty voice is ignored
    void StopAll();
    bool IsPlaying(Voice voice) const;
    void Volume(Voice voice, float volume); // clamped to [0, 1]
    float Volume(Voice voice) const;        // 0 for a stale voice
    // Playback speed, which is pitch too: 2 is an octave up and twice as fast. Clamped to
    // [kMinPitch, kMaxPitch]; 1 for a stale voice.
    static constexpr float kMinPitch = 0.125f;
    static constexpr float kMaxPitch = 8.0f;
    void Pitch(Voice voice, float pitch);
    float Pitch(Voice voice) const;
    int PlayingCount() const;
    int PlayingCount(Bus bus) const;

    // --- Master -----------------------------------------------------------------------------------
    void Mute(bool muted);
    bool Mute() const;
    void MasterVolume(float volume); // clamped to [0, 1]
    float MasterVolume() const;

    // --- Buses ------------------------------------------------------------------------------------
    void BusOn(Bus bus, bool on); // off: the bus is silent, its voices keep their time
    bool BusOn(Bus bus) const;
    void BusGain(Bus bus, float gain); // clamped to [0, 1]
    float BusGain(Bus bus) const;

    // --- Loudness limit ---------------------------------------------------------------------------
    // Holds the mix under `rms` (measured over about 50 ms): when sounds pile up, the whole mix is
    // turned down within a few milliseconds and back up over 0.4 s as they die away. A sound alone
    // under the limit passes untouched. 0, the default, sets no limit.
    void LoudnessLimit(float rms);
    float LoudnessLimit() const;

    // --- Pause ------------------------------------------------------------------------------------
    // Every sound playing now holds its place until the mixer resumes; sounds started while paused
    // play.
    void Pause(bool paused);
    bool Pause() const;

    // --- Mixing -----------------------------------------------------------------------------------
    // Writes `frames` mono samples in [-1, 1] and moves every voice on by as much. SDL's audio thread
    // calls it while a device is open.
    void Mix(float* out, int frames);
    // Mixes `seconds` of sound into nothing: the hand-advanced clock. Fractions of a sample are
    // carried to the next call, so many short steps add up exactly. Does nothing with a device open.
    void Advance(double seconds);
    // While `sink` is set, Advance appends what it mixes there: the mixer's own output, kept for
    // checks and recordings without a device. nullptr stops recording.
    void Record(std::vector<float>* sink);
    // While `log` is set, every sound started is noted there: what the mix was made of, for checks.
    void LogStarts(std::vector<StartedSound>* log);
    double mixedSeconds() const; // how much the mixer has mixed since it was made

private:
    struct VoiceState {
        std::shared_ptr<const std::vector<float>> samples; // kept after the end; freed on reuse
        double position = 0;
        double step = 1; // samples of the clip per output sample: rate ratio times pitch
        double rateStep = 1;
        float volume = 1;
        float pitch = 1;
        uint32_t generation = 0;
        Bus bus = Bus::Effects;
        bool loop = false;
        bool playing = false;
        bool held = false; // by a pause
    };
    struct BusState {
        bool on = true;
        float gain = 1;
    };
    class Lock;
    static void Callback(void* self, uint8_t* stream, int bytes);
    void MixUnlocked(float* out, int frames);
    void MixVoice(VoiceState& v, float* out, int frames, float gain);
    float Limit(float x);
    const VoiceState* Find(Voice voice) const;
    VoiceState* Find(Voice voice);

    std::vector<VoiceState> voices_;
    std::vector<float> scratch_;
    int sampleRate_;
    uint32_t device_ = 0;
    std::string deviceError_;
    BusState buses_[kBusCount];
    bool muted_ = false;
    bool paused_ = false;
    float limit_ = 0;
    double limitPower_ = 0; // the mix's mean square, followed over about 50 ms
    float limitGain_ = 1;
    float master_ = 1;
    double advanceCarry_ = 0;
    std::vector<float>* record_ = nullptr;
    std::vector<StartedSound>* log_ = nullptr;
    int64_t mixedFrames_ = 0;
};

} // namespace engine
