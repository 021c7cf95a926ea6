/*
 * Plays one clip on the object of the owning component. Start looks up each track's target once.
 * Each Advance then moves the time on, writes the sampled values to those targets and fires the
 * events passed in that step. Events can restart or stop this same player, or destroy its owner,
 * so a serial number that changes on each Start and Stop tells the code after an event whether it
 * may go on.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {
// More whole loops than this in one frame are skipped for events (a clip far shorter than a frame).
constexpr int kMaxLoopsPerStep = 8;

// Needs at least one key, which Sample checks. Times outside the keys hold the first or last
// value.
vec4 SampleTrack(const AnimTrack& track, double t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the last key at or before t, stopping early enough that a next key exists. With keys
    // at 0, 1 and 3 and t = 2, i ends at 1 and the blend factor is (2 - 1) / 2 = 0.5.
    size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].time <= t) ++i;
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    // A flag cannot be blended, so it keeps the earlier key's value until the next key is reached.
    if (track.property == AnimProperty::Active) return a.value;
    float span = b.time - a.time;
    float f = span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f;
    return glm::mix(a.value, b.value, f);
}

void Write(GameObject& o, AnimProperty property, vec4 v) {
    switch (property) {
    case AnimProperty::LocalPosition:
        o.transform().SetLocalPosition(vec3(v));
        break;
    case AnimProperty::LocalEulerAngles:
        o.transform().SetLocalEulerAngles(vec3(v));
        break;
    case AnimProperty::LocalScale:
        o.transform().SetLocalScale(vec3(v));
        break;
    case AnimProperty::Color: {
        Color c{v.x, v.y, v.z, v.w};
        if (auto* image = o.GetComponent<ui::Image>()) image->color = c;
        if (auto* text = o.GetComponent<ui::Text>()) text->color = c;
        if (auto* renderer = o.GetComponent<MeshRenderer>()) renderer->color = c;
        break;
    }
    case AnimProperty::FillAmount:
        if (auto* image = o.GetComponent<ui::Image>()) image->fillAmount = Clamp01(v.x);
        break;
    case AnimProperty::Active:
        // SetActive is called only on a real change, not on every frame the track is sampled.
        if (o.activeSelf() != (v.x >= 0.5f)) o.SetActive(v.x >= 0.5f);
        break;
    case AnimProperty::AnchoredPosition:
        if (auto* rect = o.GetComponent<ui::RectTransform>()) rect->anchoredPosition = vec2(v);
        break;
    }
}

// The action's declared kind decides which of the event's parameters is passed; the others are
// ignored.
ActionArg ArgFor(ArgKind kind, const AnimEvent& e) {
    switch (kind) {
    case ArgKind::Bool:
        return e.intParameter != 0;
    case ArgKind::Int:
        return static_cast<int>(e.intParameter);
    case ArgKind::Float:
        return e.floatParameter;
    case ArgKind::String:
        return e.stringParameter;
    default:
        return std::monostate{};
    }
}

// Calls the event's action on every component of the object whose registered type offers it, once each.
void Invoke(GameObject& object, const AnimEvent& e) {
    Component* called[8];
    int n = 0;
    for (const ComponentType* type : Registry::Get().components()) {
        const ActionDesc* action = type->FindAction(e.action);
        if (!action || !type->find) continue;
        Component* c = type->find(object);
        if (!c || std::find(called, called + n, c) != called + n) continue;
        if (n < 8) called[n++] = c;
        action->invoke(*c, ArgFor(action->arg, e));
    }
}
} // namespace

// Maps the running time since Start to a time within the clip. A clip without length stays at 0,
// which also avoids dividing by zero in fmod.
double WrappedTime(const AnimationClip& clip, double time) {
    double length = clip.length;
    if (length <= 0) return 0;
    switch (clip.wrapMode) {
    case WrapMode::Loop:
        return std::fmod(time, length);
    case WrapMode::PingPong: {
        double m = std::fmod(time, 2 * length);
        // The second half of the period runs backwards: with length 2, time 3 gives 4 - 3 = 1.
        return m > length ? 2 * length - m : m;
    }
    default:
        return std::min(time, length);
    }
}

void ClipPlayer::Start(const AnimationClip* clip, Component& owner) {
    ++serial_;
    clip_ = clip;
    time_ = 0;
    fresh_ = true;
    targets_.clear();
    if (!clip) return;
    Transform& root = owner.transform();
    for (const AnimTrack& track : clip->tracks) {
        Transform* t = track.path.empty() ? &root : root.Find(track.path);
        // A path that is not found still adds an empty target, because targets_ and the clip's
        // tracks are matched by index.
        targets_.emplace_back(t ? &t->gameObject() : nullptr);
    }
}

void ClipPlayer::Stop() {
    ++serial_;
    clip_ = nullptr;
    time_ = 0;
    targets_.clear();
}

void ClipPlayer::Advance(float dt, Component& owner) {
    if (!clip_) return;
    const AnimationClip& clip = *clip_;
    // Events fire when later than from, so the first step begins just below zero to include those
    // at time 0.
    double from = fresh_ ? -1e-9 : time_;
    fresh_ = false;
    time_ += dt;
    // The pose is written before the events, so their actions see this frame's values.
    Sample(WrappedTime(clip, time_));
    uint32_t serial = serial_;
    // False means the owner is gone or the player was restarted or stopped. The player is a member
    // of its owner, so nothing here may be touched after that.
    if (!FireEvents(from, time_, owner)) return;
    // Sampling has already clamped to the clip's end, so the final pose stays on the object after
    // Stop.
    if (clip.wrapMode == WrapMode::Once && time_ >= clip.length && serial == serial_) Stop();
}

void ClipPlayer::Sample(double localTime) {
    const auto& tracks = clip_->tracks;
    for (size_t i = 0; i < tracks.size() && i < targets_.size(); ++i) {
        GameObject* o = targets_[i].Get();
        if (o && !tracks[i].keys.empty()) Write(*o, tracks[i].property, SampleTrack(tracks[i], localTime));
    }
}

// Fires the events in the span after from and up to to, so one on the border of two frames fires
// once. Both are unwrapped times since Start, not times within the clip.
bool ClipPlayer::FireEvents(double from, double to, Component& owner) {
    const AnimationClip* clip = clip_;
    if (clip->events.empty()) return true;
    Ref<Component> self(&owner);
    const uint32_t serial = serial_;
    bool stillMine = true;
    auto fire = [&](const AnimEvent& e, double at) {
        if (!stillMine || !(at > from && at <= to)) return;
        Invoke(owner.gameObject(), e);
        // The owner is tested first, since serial_ lives inside it and cannot be read once it is
        // destroyed.
        stillMine = self && serial_ == serial;
    };
    const double length = clip->length;
    const auto& events = clip->events;
    if (clip->wrapMode == WrapMode::Once || clip->wrapMode == WrapMode::ClampForever || length <= 0) {
        for (const AnimEvent& e : events) fire(e, e.time);
        return stillMine;
    }
    // Repeating clips: each pass through the clip fires its events again, in the order they play.
    const double period = clip->wrapMode == WrapMode::Loop ? length : 2 * length;
    // Finds the passes that this step touches. In a loop of length 2, a step from 1.9 to 4.1
    // covers passes 0 to 2, and the check in fire drops events outside the step.
    int first = std::max(0, static_cast<int>(std::floor(from / period)));
    int last = std::min(static_cast<int>(std::floor(to / period)), first + kMaxLoopsPerStep);
    for (int k = first; k <= last && stillMine; ++k) {
        double base = k * period;
        for (const AnimEvent& e : events) fire(e, base + e.time);
        // On the way back, events fire in reverse order at mirrored times: with length 2, one at
        // 0.5 fires at 0.5 and again at 3.5. Those exactly at either end are left out here, as the
        // forward pass has already fired them at the turning point.
        if (clip->wrapMode == WrapMode::PingPong)
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (it->time > 0 && it->time < length) fire(*it, base + 2 * length - it->time);
    }
    return stillMine;
}

} // namespace engine
