#pragma once
// Clip animations of objects and interface elements, keyframed from data.
//
// An AnimationClip animates properties of the object it plays on and of its children (by path):
// local position, Euler rotation and scale, an interface image's, label's or mesh renderer's colour,
// an image's fill, a widget's anchored position, and the active flag. Its events call registered
// actions of the components on the animated object. `Animation` plays named clips; `Animator`
// keeps trigger and bool parameters and plays the clip authored for each. The AnimationSystem
// (AnimationSystem.h) advances every live one in game time after the per-frame updates.

#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

// --- Clips (assets) -------------------------------------------------------------------------------
enum class AnimProperty : int32_t {
    LocalPosition,
    LocalEulerAngles,
    LocalScale,
    Color,
    FillAmount,
    Active,
    AnchoredPosition
};
enum class WrapMode : int32_t { Once, Loop, PingPong, ClampForever };

struct AnimKey {
    float time = 0;
    vec4 value{0, 0, 0, 0}; // xyz, rgba, x (fill, active: 1 shown, 0 hidden) or xy
};
struct AnimTrack {
    std::string path; // child path from the animated object; empty for the object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimKey> keys; // in time order; values between keys are linear, the active flag steps
};
struct AnimEvent {
    float time = 0;
    std::string action; // a registered action of a component on the animated object
    // The argument, taken by the action's own type: a float, a whole number (also for flags), a text.
    float floatParameter = 0;
    int32_t intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};
template <> struct AssetTraits<AnimationClip> { static constexpr const char* kKind = "AnimationClip"; };

// --- Animation ------------------------------------------------------------------------------------
class Animation : public Component {
public:
    AnimationClip* clip = nullptr; // the default clip
    std::vector<AnimationClip*> clips;
    bool playAutomatically = false;

    void Play();                      // the default clip, from its start
    bool Play(std::string_view name); // false when there is no clip of that name
    void Stop();                      // the animated values stay where they are
    bool IsPlaying() const { return player_.playing(); }
    bool IsPlaying(std::string_view name) const;
    const AnimationClip* current() const { return player_.clip(); }
    float currentTime() const { return player_.time(); }
    void Advance(float dt) { player_.Advance(dt, *this); } // the animation system's per-frame step

    void OnEnable() override;
    void OnDisable() override;

private:
    ClipPlayer player_;
};

// --- Animator -------------------------------------------------------------------------------------
struct AnimatorState {
    std::string trigger;  // a trigger parameter that plays the clip, or empty
    std::string boolName; // a bool parameter that plays the clip while true, or empty
    AnimationClip* clip = nullptr;
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;

    void SetTrigger(const std::string& name);        // plays the clip of the state with this trigger
    void SetBool(std::string_view name, bool value); // true plays that state's clip, false stops it
    bool GetBool(std::string_view name) const;
    // The latest triggers fired, oldest first (at most kTriggersKept), for tests and tools.
    static constexpr size_t kTriggersKept = 16;
    const std::vector<std::string>& triggersFired() const { return fired_; }
    const AnimationClip* current() const { return player_.clip(); }
    void Advance(float dt) { player_.Advance(dt, *this); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<std::string> fired_;
    ClipPlayer player_;
};

} // namespace engine
