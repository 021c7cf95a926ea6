#pragma once
// Clip animations of objects and interface elements, keyframed from data.
//
// An AnimationClip animates properties of the object it plays on and of its children (by path):
// local position, rotation and scale, an interface image's or label's colour and fill, a mesh
// renderer's colour, and the active flag. `Animation` plays named clips; `Animator` keeps trigger and
// bool parameters and plays the clip authored for each. The animation system advances them in game
// time after the per-frame updates.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class AnimProperty : int32_t {
    LocalPosition, LocalEulerAngles, LocalScale, Color, FillAmount, Active, AnchoredPosition
};
enum class WrapMode : int32_t { Once, Loop, PingPong, ClampForever };

struct AnimKey {
    float time = 0;
    vec4 value{0, 0, 0, 0};
};
struct AnimTrack {
    std::string path;  // child path from the animated object; empty for the object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimKey> keys;
};
struct AnimEvent {
    float time = 0;
    std::string action;  // a registered action of a component on the animated object
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};
template <>
struct AssetTraits<AnimationClip> {
    static constexpr const char* kKind = "AnimationClip";
};

class Animation : public Component {
public:
    AnimationClip* clip = nullptr;  // the default clip
    std::vector<AnimationClip*> clips;
    bool playAutomatically = false;

    void Play();                       // the default clip, from its start
    bool Play(std::string_view name);  // false when there is no clip of that name
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    const AnimationClip* current() const { return playing_; }
    float currentTime() const { return time_; }
    void Advance(float dt);  // the animation system's per-frame step

    void OnEnable() override;

private:
    void Apply(const AnimationClip& c, float t);
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
};

struct AnimatorState {
    std::string trigger;   // a trigger parameter that plays the clip, or empty
    std::string boolName;  // a bool parameter that plays the clip while true, or empty
    AnimationClip* clip = nullptr;
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    void SetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    const std::vector<std::string>& triggersFired() const { return fired_; }  // for tests and tools
    void Advance(float dt);

private:
    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<std::string> fired_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
};

}  // namespace engine
