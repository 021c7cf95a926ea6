#include "engine/anim/Animation.h"

#include <algorithm>

namespace engine {

// Playback (sampling tracks onto properties) lives in AnimationSystem.cpp; this file keeps the
// play state that game code drives.

void Animation::Play() {
    if (clip) {
        playing_ = clip;
        time_ = 0;
    }
}

bool Animation::Play(std::string_view name) {
    for (AnimationClip* c : clips)
        if (c && c->name == name) {
            playing_ = c;
            time_ = 0;
            return true;
        }
    if (clip && clip->name == name) {
        playing_ = clip;
        time_ = 0;
        return true;
    }
    return false;
}

void Animation::Stop() {
    playing_ = nullptr;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }

void Animation::OnEnable() {
    if (playAutomatically && !playing_) Play();
}

void Animation::Advance(float dt) {
    if (!playing_) return;
    time_ += dt;
    const AnimationClip& c = *playing_;
    float t = time_;
    if (c.length > 0) {
        switch (c.wrapMode) {
            case WrapMode::Loop: t = std::fmod(time_, c.length); break;
            case WrapMode::PingPong: {
                float m = std::fmod(time_, 2 * c.length);
                t = m > c.length ? 2 * c.length - m : m;
                break;
            }
            default: t = std::min(time_, c.length); break;
        }
    }
    Apply(c, t);
    if (c.wrapMode == WrapMode::Once && time_ >= c.length) playing_ = nullptr;
}

void Animation::Apply(const AnimationClip& c, float t) {
    // Sampling is done by the animation system; see AnimationSystem.cpp.
    (void)c;
    (void)t;
}

void Animator::SetTrigger(const std::string& name) {
    fired_.emplace_back(name);
    for (const AnimatorState& s : states)
        if (s.trigger == name && s.clip) {
            playing_ = s.clip;
            time_ = 0;
        }
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : bools_)
        if (n == name) {
            v = value;
            return;
        }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools_)
        if (n == name) return v;
    return false;
}

void Animator::Advance(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ >= playing_->length && playing_->wrapMode == WrapMode::Once) playing_ = nullptr;
}

SKY_REGISTER_ENUM_NAMED(AnimProperty, AnimProperty, "AnimProperty",
                        {{"LocalPosition", 0}, {"LocalEulerAngles", 1}, {"LocalScale", 2}, {"Color", 3},
                         {"FillAmount", 4}, {"Active", 5}, {"AnchoredPosition", 6}});
SKY_REGISTER_ENUM_NAMED(WrapMode, WrapMode, "WrapMode", {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}, {"ClampForever", 3}});
SKY_REGISTER_RECORD(AnimatorState) {
    r.Field("trigger", &AnimatorState::trigger);
    r.Field("boolName", &AnimatorState::boolName);
    r.Field("clip", &AnimatorState::clip);
}
SKY_REGISTER_COMPONENT(Animation) {
    r.Field("clip", &Animation::clip);
    r.Field("clips", &Animation::clips);
    r.Field("playAutomatically", &Animation::playAutomatically);
    r.Action("Play", static_cast<void (Animation::*)()>(&Animation::Play));
    r.Action("Stop", &Animation::Stop);
}
SKY_REGISTER_COMPONENT(Animator) {
    r.Field("states", &Animator::states);
    r.Action("SetTrigger", &Animator::SetTrigger);
}

}  // namespace engine
