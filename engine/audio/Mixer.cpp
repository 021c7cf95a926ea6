#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

// --- Current mixer --------------------------------------------------------------------------------
namespace {
Mixer* gCurrent = nullptr;

// Generations count across every mixer, so a voice handle kept from one mixer never matches a
// voice of another (tests and tools swap mixers).
std::atomic<uint32_t> gGenerations{0};

Mixer& DefaultMixer() {
    static Mixer mixer;
    return mixer;
}

float Volume01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// Sounds that pile up past full scale are rounded off above the knee rather than cut flat, which
// would crackle; below it the mix passes untouched.
constexpr float kKnee = 0.8f;
float SoftLimit(float x) {
    float a = std::fabs(x);
    if (!(a > kKnee)) return std::isnan(x) ? 0.0f : x;
    float over = (a - kKnee) / (1 - kKnee);
    return std::copysign(kKnee + (1 - kKnee) * std::tanh(over), x);
}
} // namespace

Mixer& Mixer::Current() {
    return gCurrent ? *gCurrent : DefaultMixer();
}

Mixer* Mixer::SwapCurrent(Mixer* mixer) {
    // Goes through Current(), so the result is never null: with none set it is the default mixer,
    // which can be handed back later to restore it. Passing nullptr also returns to the default.
    Mixer* previous = &Current();
    gCurrent = mixer;
    return previous;
}

// The audio thread reads the voices while the game changes them: every change waits for it.
class Mixer::Lock {
public:
    // Keeps its own copy of the device id so that the unlock matches the lock. With no device
    // there is no audio thread to wait for, and nothing is locked.
    explicit Lock(const Mixer& m) : device_(m.device_) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

Mixer::Mixer(int voices, int sampleRate)
    : voices_(static_cast<size_t>(std::max(voices, 1))),
      sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate) {}

Mixer::~Mixer() {
    // Closed before the members go, since the callback reads voices_ through the raw pointer given
    // to SDL.
    CloseDevice();
    if (gCurrent == this) gCurrent = nullptr;
}

// --- Device ---------------------------------------------------------------------------------------
bool Mixer::OpenDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = std::string("SDL audio could not start: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512; // about 12 ms at 44.1 kHz: short enough that a shot sounds with its flash
    want.callback = &Mixer::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts our format to the device's own.
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!id) {
        deviceError_ = std::string("no audio device: ") + SDL_GetError();
        // Balances the SDL_InitSubSystem above, as SDL counts the starts of each subsystem;
        // CloseDevice does the same for a device that did open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    deviceError_.clear();
    // SDL opens devices paused. device_ is already set here, so calls made once the callback runs
    // take the lock.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::CloseDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Callback(void* self, uint8_t* stream, int bytes) {
    // SDL holds the device lock around this call.
    static_cast<Mixer*>(self)->MixUnlocked(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}

// --- Voices ---------------------------------------------------------------------------------------
const Mixer::VoiceState* Mixer::Find(Voice voice) const {
    // An empty Voice has index -1 and is turned away here.
    if (voice.index < 0 || voice.index >= voiceCount()) return nullptr;
    const VoiceState& v = voices_[static_cast<size_t>(voice.index)];
    return v.generation == voice.generation ? &v : nullptr;
}

Mixer::VoiceState* Mixer::Find(Voice voice) {
    return const_cast<VoiceState*>(static_cast<const Mixer*>(this)->Find(voice));
}

Voice Mixer::Play(const AudioClip& clip, float volume, Bus bus, bool loop) {
    if (clip.frames() == 0) return {};
    Lock lock(*this);
    for (size_t i = 0; i < voices_.size(); ++i) {
        VoiceState& v = voices_[i];
        if (v.playing) continue;
        v.samples = clip.sharedSamples();
        v.position = 0;
        v.rateStep = static_cast<double>(clip.sampleRate()) / sampleRate_;
        v.pitch = 1;
        v.step = v.rateStep;
        v.volume = Volume01(volume);
        v.bus = bus;
        v.loop = loop;
        v.held = false;
        v.generation = ++gGenerations;
        v.playing = true;
        if (log_)
            log_->push_back(
                {clip.name(), static_cast<double>(mixedFrames_) / sampleRate_, v.volume, bus, loop});
        return Voice{static_cast<int>(i), v.generation};
    }
    return {};
}

void Mixer::Stop(Voice voice) {
    Lock lock(*this);
    // The generation stays, so the handle still reads its volume until the voice is reused.
    if (VoiceState* v = Find(voice)) v->playing = false;
}

void Mixer::StopAll() {
    Lock lock(*this);
    for (VoiceState& v : voices_) v.playing = false;
}

bool Mixer::IsPlaying(Voice voice) const {
    Lock lock(*this);
    const VoiceState* v = Find(voice);
    return v && v->playing;
}

void Mixer::Volume(Voice voice, float volume) {
    Lock lock(*this);
    if (VoiceState* v = Find(voice)) v->volume = Volume01(volume);
}

float Mixer::Volume(Voice voice) const {
    Lock lock(*this);
    const VoiceState* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void Mixer::Pitch(Voice voice, float pitch) {
    float p = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    Lock lock(*this);
    if (VoiceState* v = Find(voice)) {
        v->pitch = p;
        v->step = v->rateStep * p;
    }
}

float Mixer::Pitch(Voice voice) const {
    Lock lock(*this);
    const VoiceState* v = Find(voice);
    return v ? v->pitch : 1.0f;
}

int Mixer::PlayingCount() const {
    Lock lock(*this);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return v.playing; }));
}

int Mixer::PlayingCount(Bus bus) const {
    Lock lock(*this);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [bus](const VoiceState& v) { return v.playing && v.bus == bus; }));
}

// --- Master ---------------------------------------------------------------------------------------
void Mixer::Mute(bool muted) {
    Lock lock(*this);
    muted_ = muted;
}

bool Mixer::Mute() const {
    Lock lock(*this);
    return muted_;
}

void Mixer::MasterVolume(float volume) {
    Lock lock(*this);
    master_ = Volume01(volume);
}

float Mixer::MasterVolume() const {
    Lock lock(*this);
    return master_;
}

// --- Buses ----------------------------------------------------------------------------------------
namespace {
size_t BusIndex(Bus bus) {
    return std::min(static_cast<size_t>(bus), static_cast<size_t>(kBusCount - 1));
}
} // namespace

void Mixer::BusOn(Bus bus, bool on) {
    Lock lock(*this);
    buses_[BusIndex(bus)].on = on;
}

bool Mixer::BusOn(Bus bus) const {
    Lock lock(*this);
    return buses_[BusIndex(bus)].on;
}

void Mixer::BusGain(Bus bus, float gain) {
    Lock lock(*this);
    buses_[BusIndex(bus)].gain = Volume01(gain);
}

float Mixer::BusGain(Bus bus) const {
    Lock lock(*this);
    return buses_[BusIndex(bus)].gain;
}

// --- Loudness limit -------------------------------------------------------------------------------
void Mixer::LoudnessLimit(float rms) {
    Lock lock(*this);
    limit_ = std::isnan(rms) ? 0.0f : std::max(0.0f, rms);
}

float Mixer::LoudnessLimit() const {
    Lock lock(*this);
    return limit_;
}

float Mixer::Limit(float x) {
    if (limit_ <= 0) return x;
    const double rate = sampleRate_;
    limitPower_ += (static_cast<double>(x) * x - limitPower_) / (0.05 * rate);
    auto rms = static_cast<float>(std::sqrt(limitPower_));
    float target = rms > limit_ ? limit_ / rms : 1.0f;
    double seconds = target < limitGain_ ? 0.005 : 0.4; // down fast, up slowly
    limitGain_ += static_cast<float>((target - limitGain_) / (seconds * rate));
    return x * limitGain_;
}

// --- Pause ----------------------------------------------------------------------------------------
void Mixer::Pause(bool paused) {
    Lock lock(*this);
    if (paused == paused_) return;
    paused_ = paused;
    for (VoiceState& v : voices_) v.held = paused && v.playing;
}

bool Mixer::Pause() const {
    Lock lock(*this);
    return paused_;
}

// --- Mixing ---------------------------------------------------------------------------------------
void Mixer::Mix(float* out, int frames) {
    Lock lock(*this);
    MixUnlocked(out, frames);
}

void Mixer::Advance(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(seconds > 0) || device_) return; // a device keeps its own time
    double exact = seconds * sampleRate_ + advanceCarry_;
    // At 44100 Hz, steps of 0.00001 s are 0.441 samples each: two mix nothing, the third reaches
    // 1.323, mixes one and carries 0.323. When the small allowance rounds up, the carry turns
    // slightly negative and the next call evens it out.
    double whole = std::floor(exact + 1e-6); // a step of exactly n samples must not lose one
    advanceCarry_ = exact - whole;
    auto frames = static_cast<long long>(whole);
    Lock lock(*this);
    while (frames > 0) {
        // Chunks bound the scratch buffer: one second at 44100 Hz is ten chunks of 4096 and one of
        // 3140.
        int chunk = static_cast<int>(std::min<long long>(frames, 4096));
        scratch_.resize(static_cast<size_t>(chunk));
        MixUnlocked(scratch_.data(), chunk);
        if (record_) record_->insert(record_->end(), scratch_.begin(), scratch_.end());
        frames -= chunk;
    }
}

void Mixer::Record(std::vector<float>* sink) {
    Lock lock(*this);
    // Just the pointer is kept, so the caller's vector must outlive the recording.
    record_ = sink;
}

void Mixer::LogStarts(std::vector<StartedSound>* log) {
    Lock lock(*this);
    log_ = log;
}

double Mixer::mixedSeconds() const {
    Lock lock(*this);
    return static_cast<double>(mixedFrames_) / sampleRate_;
}

void Mixer::MixUnlocked(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    mixedFrames_ += frames;
    for (VoiceState& v : voices_) {
        if (!v.playing || v.held) continue; // a held voice keeps its place
        const BusState& bus = buses_[BusIndex(v.bus)];
        // A bus switched off still moves its voices on, so they end when they would have.
        MixVoice(v, out, frames, bus.on ? v.volume * bus.gain : 0.0f);
    }
    float gain = muted_ ? 0.0f : master_;
    for (int i = 0; i < frames; ++i) out[i] = SoftLimit(Limit(out[i]) * gain);
}

void Mixer::MixVoice(VoiceState& v, float* out, int frames, float gain) {
    const std::vector<float>& s = *v.samples;
    const size_t size = s.size();
    const auto n = static_cast<double>(size);
    int i = 0;
    while (i < frames && v.playing) {
        if (v.step == 1.0) {
            // Clips at the device rate: straight copy, no interpolation.
            auto pos = static_cast<size_t>(v.position);
            size_t count = std::min(static_cast<size_t>(frames - i), size - pos);
            for (size_t k = 0; k < count; ++k) out[static_cast<size_t>(i) + k] += s[pos + k] * gain;
            i += static_cast<int>(count);
            v.position += static_cast<double>(count);
        } else {
            for (; i < frames && v.position < n; ++i) {
                auto k = static_cast<size_t>(v.position);
                float frac = static_cast<float>(v.position - static_cast<double>(k));
                float next = k + 1 < size ? s[k + 1] : (v.loop ? s[0] : 0.0f);
                out[i] += (s[k] + (next - s[k]) * frac) * gain;
                v.position += v.step;
            }
        }
        if (v.position >= n) {
            if (v.loop)
                v.position = std::fmod(v.position, n);
            else
                v.playing = false;
        }
    }
}

} // namespace engine
