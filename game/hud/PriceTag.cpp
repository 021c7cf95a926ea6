#include "game/hud/PriceTag.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/tween/Tween.h"
#include "game/sound/SoundController.h"
#include "game/state/GameManager.h"
#include "game/state/VariablesExtensions.h"

namespace price_tag {

namespace {

int64_t refusals = 0;

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeWidth = 14; // canvas units each side

// Two short low buzzes, the second lower: "no".
engine::AudioClip* RefusalClip() {
    static std::unique_ptr<engine::AudioClip> clip = [] {
        using namespace engine::synth;
        constexpr int kRate = engine::kAudioSampleRate;
        constexpr float kLength = 0.32f;
        std::vector<float> s(static_cast<size_t>(std::lround(kLength * kRate)));
        Oscillator low, high;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const bool second = t >= 0.16f;
            const float local = second ? t - 0.16f : t;
            const float hz = second ? 150.0f : 190.0f;
            // A square-ish tone: the fundamental with its third harmonic.
            const float tone = low.Sine(hz, kRate) + 0.35f * high.Sine(3 * hz, kRate);
            s[i] = tone * AttackDecay(local, 0.005f, 0.06f);
        }
        Normalise(s, 0.6f);
        FadeOut(s, 0.02f, kRate);
        return std::make_unique<engine::AudioClip>("refuse", std::move(s), kRate);
    }();
    return clip.get();
}

void Shake(engine::GameObject& control) {
    auto* rect = control.GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    engine::tween::Complete(control); // a shake already running ends where it started
    const engine::vec2 rest = rect->anchoredPosition;
    engine::Ref<engine::ui::RectTransform> moving(rect);
    engine::tween::FloatTo(0, 1, kShakeSeconds, [moving, rest](float t) {
        engine::ui::RectTransform* r = moving.Get();
        if (!r) return;
        // Three swings each way, dying away, back at rest at the end.
        const float swing = std::sin(t * 6 * 3.14159265f) * (1 - t) * kShakeWidth;
        r->anchoredPosition = rest + engine::vec2(t < 1 ? swing : 0, 0);
    }).SetLink(control);
}

} // namespace

bool CanPay(int32_t price) {
    GameManager* game = GameManager::instance.Get();
    return game && game->Currency() >= static_cast<float>(price);
}

void Show(engine::GameObject* shade, engine::ui::Text* price, bool canPay, engine::Color payable) {
    if (shade && shade->activeSelf() == canPay) shade->SetActive(!canPay);
    if (price) price->color = canPay ? payable : kShort;
}

void Refuse(engine::GameObject* control) {
    ++refusals;
    if (control) Shake(*control);
    if (SoundController* sounds = SoundController::instance.Get()) sounds->PlaySound(RefusalClip());
    VariablesExtensions::HapticFeedback(VariablesExtensions::HapticTypes::RigidImpact);
}

int64_t Refusals() {
    return refusals;
}

} // namespace price_tag
