#include "engine/feedback/ColorGradingFeedback.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace engine::feedback {
namespace {
std::vector<ColorGradingFeedback*>& Live() {
    static std::vector<ColorGradingFeedback*> live;
    return live;
}
bool gFlashesEnabled = true;
} // namespace

void ColorGradingFeedback::SetEnabled(bool enabled) {
    gFlashesEnabled = enabled;
}

bool ColorGradingFeedback::Enabled() {
    return gFlashesEnabled;
}

void ColorGradingFeedback::Play() {
    if (!gFlashesEnabled) return;
    flash_.Kill();
    float rise = std::clamp(riseFraction, 0.0f, 1.0f);
    flash_ = tween::FloatTo(0, 1, duration,
                            [this, rise](float u) {
                                if (u < rise)
                                    intensity_ = rise > 0 ? u / rise : 1;
                                else
                                    intensity_ = rise < 1 ? (1 - u) / (1 - rise) : 0;
                            })
                 .SetEase(tween::Ease::Linear)
                 .SetLink(*this)
                 .OnComplete([this] { intensity_ = 0; });
}

void ColorGradingFeedback::Stop() {
    flash_.Kill();
    intensity_ = 0;
}

void ColorGradingFeedback::OnEnable() {
    Live().push_back(this);
}

void ColorGradingFeedback::OnDisable() {
    Stop();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Color ScreenTint() {
    Color out{0, 0, 0, 0};
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    for (ColorGradingFeedback* f : Live()) {
        // The list spans worlds. With no current world, nothing matches and the tint stays
        // transparent.
        if (&f->gameObject().world() != world) continue;
        Color c = f->currentColor();
        if (c.a <= 0) continue;
        // The later flash over the earlier ones.
        float a = c.a + out.a * (1 - c.a);
        // Weights each colour by its visible share: red at alpha 0.5 over blue at 0.5 gives a =
        // 0.75, red 0.67 and blue 0.33.
        auto mix = [&](float top, float below) { return (top * c.a + below * out.a * (1 - c.a)) / a; };
        out = {mix(c.r, out.r), mix(c.g, out.g), mix(c.b, out.b), a};
    }
    return out;
}

SKY_REGISTER_COMPONENT(ColorGradingFeedback) {
    r.Field("flashColor", &ColorGradingFeedback::flashColor);
    r.Field("duration", &ColorGradingFeedback::duration);
    r.Field("riseFraction", &ColorGradingFeedback::riseFraction);
    r.Action("Play", &ColorGradingFeedback::Play);
    r.Action("Stop", &ColorGradingFeedback::Stop);
}

} // namespace engine::feedback
