#pragma once
// One clip playing on an object: its time, the objects its tracks resolved to when it started, the
// sampling of every track onto its property, and the firing of the clip's events.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/internal/ObjectPool.h"

namespace engine {

class AnimationClip;
class Component;
class GameObject;

class ClipPlayer {
public:
    // Starts `clip` from its beginning on `owner`'s object; a null clip stops.
    void Start(const AnimationClip* clip, Component& owner);
    void Stop();
    void Reserve(size_t tracks) { targets_.reserve(tracks); } // reserves for a clip of that many tracks
    bool playing() const { return clip_ != nullptr; }
    const AnimationClip* clip() const { return clip_; }
    float time() const { return static_cast<float>(time_); }

    // Moves the clip on by `dt` game seconds, writes every track's value and fires the events
    // passed; a clip that plays once stops after writing its last values.
    void Advance(float dt, Component& owner);

private:
    void Sample(double localTime);
    // Fires the events between the previous and the new clip time; false when an event stopped,
    // restarted or removed this player's clip.
    bool FireEvents(double from, double to, Component& owner);

    const AnimationClip* clip_ = nullptr;
    double time_ = 0;
    bool fresh_ = false;                    // no step taken yet: events at time 0 are still due
    uint32_t serial_ = 0;                   // bumped by every start and stop
    PooledVector<Ref<GameObject>> targets_; // per track; from the pool, as players come and go with units
};

// The clip time a wrap mode shows at `time` seconds after the start.
double WrappedTime(const AnimationClip& clip, double time);

} // namespace engine
