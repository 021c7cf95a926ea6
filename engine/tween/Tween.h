#pragma once
// Value animations (tweens): moves, scales, punches, jumps, shakes and colour fades that run in
// game time after the per-frame updates, so a time scale of 0 holds them.
//
//     tween::Complete(original);                                   // finish what runs on it
//     tween::PunchScale(original.transform(), vec3(0.05f), 0.1f, 1, 0);
//     tween::Move(popup, target, 0.5f).SetEase(tween::Ease::Linear).OnComplete([=] { ... });
//
// A tween starts from the value its target has when its delay is over. Punches and shakes swing
// around that start value and end on it; the others end on their end value. A tween whose target
// object (or linked object) is destroyed stops silently, without its completion callback.
// Tweens live in the TweenSystem of the current world; starting one allocates nothing once its pool
// has grown to the game's need.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"

namespace engine {
class GameObject;
class Transform;
class Component;
class Material;
class MeshRenderer;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace engine::tween {

using Callback = SmallFunction<void()>;
using FloatSetter = SmallFunction<void(float)>;

// How the directions of a shake's swings are drawn.
enum class ShakeRandomness : int32_t {
    Full,     // each swing heads roughly back past the start, off by up to `randomness` degrees
    Harmonic, // swings stay close to one axis, for a steadier rattle
};

// --- Handle ---------------------------------------------------------------------------------------
// A handle to a started tween. It reads as inactive once the tween has ended, been completed or
// killed; the setters then do nothing. Copy it freely.
class Tween {
public:
    Tween() = default;
    bool IsActive() const; // running, or waiting out its delay

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;       // game seconds before it starts (and takes its start value)
    Tween SetLink(GameObject& object) const;   // also stops with `object`; Complete(object) finishes it
    Tween SetLink(Component& component) const; // also stops with `component` (a callback's owner)
    // Punches and shakes: add the motion to whatever else moves the target (a gliding camera)
    // instead of writing start + offset; the target still ends where its other movers leave it.
    Tween SetAdditive(bool additive = true) const;
    Tween OnComplete(Callback callback) const; // called once, when it ends or is completed

    void Complete() const; // jumps to the end value now and calls the completion callback
    void Kill() const;     // stops where it is, without the callback

private:
    friend class TweenSystem;
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

// --- Transforms -----------------------------------------------------------------------------------
Tween Move(Transform& target, vec3 endWorldPosition, float duration);
Tween LocalMove(Transform& target, vec3 endLocalPosition, float duration);
Tween Scale(Transform& target, vec3 endLocalScale, float duration);
Tween Scale(Transform& target, float endLocalScale, float duration);
// Pushes the local scale by `punch` and springs back: `vibrato` swings per second, `elasticity`
// 0..1 how far each swing passes back beyond the start (0: never below it).
Tween PunchScale(Transform& target, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Hops `numJumps` times up to `power` above the straight line and lands on `endWorldPosition`.
Tween Jump(Transform& target, vec3 endWorldPosition, float power, int numJumps, float duration);
// Shakes the local position around its start: `vibrato` swings per second of up to `strength`
// (per axis), `randomness` in degrees 0..180, whole units when `snapping`, fading when `fadeOut`.
Tween ShakePosition(Transform& target, float duration, vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full);

// --- Colours --------------------------------------------------------------------------------------
Tween ColorTo(Material& material, Color end, float duration);     // a shared material: link it if it dies
Tween ColorTo(MeshRenderer& renderer, Color end, float duration); // the renderer's own material
Tween ColorTo(ui::Image& image, Color end, float duration);
Tween ColorTo(ui::Text& text, Color end, float duration);

// --- Any value ------------------------------------------------------------------------------------
// Calls `setter` every frame with the value on its way from `from` to `to`. Link it (SetLink) to
// the component or object the setter writes to, so that it stops when they are destroyed.
Tween FloatTo(float from, float to, float duration, FloatSetter setter);

// --- Finishing and clearing -----------------------------------------------------------------------
// Completes at once every running tween on the target: end values, callbacks called. An object
// covers its transform, its components and the tweens linked to it; a transform only its own.
// Returns how many were completed.
int Complete(GameObject& object);
int Complete(Transform& transform);
int Complete(Component& component);
int Complete(Material& material);
// Stops the target's tweens where they are, without callbacks.
int Kill(GameObject& object);
int Kill(Transform& transform);
// Discards every tween of the current world's system and frees its pools (the restart's clear).
void KillAll();

} // namespace engine::tween
