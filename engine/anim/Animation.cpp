/*
 * Starts and stops keyframed clips for two components that each hold one ClipPlayer, so starting a
 * clip replaces whatever that component was playing. Animation picks a clip by name, Animator
 * picks one through the first state that matches a trigger or bool. Neither moves time on by
 * itself: OnEnable joins the AnimationSystem's list, whose step calls Advance, and OnDisable
 * leaves it. The registrations at the end let data fill the fields and let clip events call the
 * actions.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"

namespace engine {

// --- Animation ------------------------------------------------------------------------------------

void Animation::Play() {
    if (clip) player_.Start(clip, *this);
}

// The clips list is searched before the default clip, and the first match wins when names repeat.
// A clip that is already playing starts again from time 0.
bool Animation::Play(std::string_view name) {
    for (AnimationClip* c : clips)
        if (c && c->name == name) {
            player_.Start(c, *this);
            return true;
        }
    if (clip && clip->name == name) {
        player_.Start(clip, *this);
        return true;
    }
    return false;
}

void Animation::Stop() {
    player_.Stop();
}

// False once a Once clip has run out, because the player then drops its clip. A ClampForever clip
// keeps its name here until something stops or replaces it.
bool Animation::IsPlaying(std::string_view name) const {
    return player_.clip() && player_.clip()->name == name;
}

void Animation::OnEnable() {
    AnimationSystem::Join(*this);
    // Reserved while the level loads, not at a unit's first move in battle.
    for (const AnimationClip* c : clips)
        if (c) player_.Reserve(c->tracks.size());
    if (clip) player_.Reserve(clip->tracks.size());
    // OnDisable does not stop the player, so a component enabled again in the middle of a clip
    // carries on from where it was held.
    if (playAutomatically && !player_.playing()) Play();
}

void Animation::OnDisable() {
    AnimationSystem::Leave(*this);
}

// --- Animator -------------------------------------------------------------------------------------

void Animator::SetTrigger(const std::string& name) {
    // Only the latest few are kept: a tank fires its trigger at every shot for a whole level.
    if (fired_.size() >= kTriggersKept) {
        // The oldest name's string takes the new one, keeping its memory.
        std::rotate(fired_.begin(), fired_.begin() + 1, fired_.end());
        fired_.back() = name;
    } else {
        // Covers a trigger that is set before OnEnable has reserved the space.
        if (fired_.empty()) fired_.reserve(kTriggersKept);
        fired_.emplace_back(name);
    }
    // The first state with this trigger and a clip is the one played, and firing it again restarts
    // the clip. A trigger that no state answers is still recorded above.
    for (const AnimatorState& s : states)
        if (s.trigger == name && s.clip) {
            player_.Start(s.clip, *this);
            return;
        }
}

void Animator::SetBool(std::string_view name, bool value) {
    bool found = false;
    for (auto& [n, v] : bools_)
        if (n == name) {
            found = true;
            // Setting the same value again does nothing, so a caller may set the bool every frame
            // without restarting the clip.
            if (v == value) return;
            v = value;
        }
    if (!found) bools_.emplace_back(std::string(name), value);
    for (const AnimatorState& s : states) {
        if (s.boolName != name || !s.clip) continue;
        if (value && player_.clip() != s.clip) player_.Start(s.clip, *this);
        // Stops only this state's own clip. If a trigger has since started another one, setting
        // the bool to false leaves that running.
        if (!value && player_.clip() == s.clip) player_.Stop();
        return;
    }
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools_)
        if (n == name) return v;
    // A bool that was never set reads as false.
    return false;
}

void Animator::OnEnable() {
    AnimationSystem::Join(*this);
    // Reserved while the level loads, not at a unit's first shot in battle.
    fired_.reserve(kTriggersKept);
    for (const AnimatorState& s : states)
        if (s.clip) player_.Reserve(s.clip->tracks.size());
}

void Animator::OnDisable() {
    AnimationSystem::Leave(*this);
}

// --- Registry -------------------------------------------------------------------------------------

SKY_REGISTER_ENUM_NAMED(AnimProperty, AnimProperty, "AnimProperty",
                        {{"LocalPosition", 0},
                         {"LocalEulerAngles", 1},
                         {"LocalScale", 2},
                         {"Color", 3},
                         {"FillAmount", 4},
                         {"Active", 5},
                         {"AnchoredPosition", 6}});
// The numbers repeat the enumerators' values in the header, so the two have to change together.
SKY_REGISTER_ENUM_NAMED(WrapMode, WrapMode, "WrapMode",
                        {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}, {"ClampForever", 3}});
SKY_REGISTER_RECORD(AnimKey) {
    r.Field("time", &AnimKey::time);
    r.Field("value", &AnimKey::value);
}
SKY_REGISTER_RECORD(AnimTrack) {
    r.Field("path", &AnimTrack::path);
    r.Field("property", &AnimTrack::property);
    r.Field("keys", &AnimTrack::keys);
}
SKY_REGISTER_RECORD(AnimEvent) {
    r.Field("time", &AnimEvent::time);
    r.Field("action", &AnimEvent::action);
    r.Field("floatParameter", &AnimEvent::floatParameter);
    r.Field("intParameter", &AnimEvent::intParameter);
    r.Field("stringParameter", &AnimEvent::stringParameter);
}
SKY_REGISTER_RECORD(AnimatorState) {
    r.Field("trigger", &AnimatorState::trigger);
    r.Field("boolName", &AnimatorState::boolName);
    r.Field("clip", &AnimatorState::clip);
}
SKY_REGISTER_COMPONENT(Animation) {
    r.Field("clip", &Animation::clip);
    r.Field("clips", &Animation::clips);
    r.Field("playAutomatically", &Animation::playAutomatically);
    // Play is overloaded, and the cast selects the version without arguments.
    r.Action("Play", static_cast<void (Animation::*)()>(&Animation::Play));
    r.Action("Stop", &Animation::Stop);
}
SKY_REGISTER_COMPONENT(Animator) {
    r.Field("states", &Animator::states);
    r.Action("SetTrigger", &Animator::SetTrigger);
}

} // namespace engine
