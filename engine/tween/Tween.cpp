/*
 * The public face of the tweens: each starter takes a slot from the current world's TweenSystem,
 * fills in what its kind needs and returns a handle. Nothing moves yet at that point; the system
 * reads the start value and writes to the target in its own pass, or when the tween is completed
 * early. Handle methods look the tween up again on every call, so a stale handle has no effect.
 * The free Complete and Kill functions select tweens by the pointers stored at the start.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/tween/Motion.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Widgets.h"

namespace engine::tween {
namespace {
// Used by the starters, which warn once per run and then return an inactive handle. Queries and
// the finishing functions call Current directly and stay silent, as having nothing to finish is
// normal.
TweenSystem* System() {
    TweenSystem* s = TweenSystem::Current();
    if (!s) {
        static bool warned = false;
        if (!warned) log::Warning("tween: no TweenSystem in this world; value animations are ignored");
        warned = true;
    }
    return s;
}

vec4 FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Tween StartTransform(Kind kind, Transform& t, vec3 end, float duration) {
    TweenSystem* s = System();
    if (!s) return {};
    // The transform is passed twice: as target it is the identity that Complete and Kill compare,
    // as subject the pointer the system writes through. Its game object lets a call on the whole
    // object find the tween too.
    TweenData& d = s->Acquire(kind, t.LifeToken(), &t, &t.gameObject(), &t, duration);
    d.to = vec4(end, 0);
    return s->HandleOf(d);
}

// life may be null for a target without a life token, and object may be null when no game object
// owns it; the tween is then not found through an object unless it is linked.
Tween StartColor(Kind kind, Life* life, const void* target, const GameObject* object, void* subject,
                 Color end, float duration) {
    TweenSystem* s = System();
    if (!s) return {};
    TweenData& d = s->Acquire(kind, life, target, object, subject, duration);
    d.to = FromColor(end);
    return s->HandleOf(d);
}

// Applies `fn` to the handle's tween if it is still running.
template <class Fn> Tween With(const Tween& handle, Fn&& fn) {
    if (TweenSystem* s = TweenSystem::Current())
        if (TweenData* d = s->Find(handle)) fn(*d, *s);
    return handle;
}
} // namespace

// --- Handle ---------------------------------------------------------------------------------------

bool Tween::IsActive() const {
    TweenSystem* s = TweenSystem::Current();
    return s && s->Find(*this);
}

Tween Tween::SetEase(Ease ease) const {
    return With(*this, [&](TweenData& d, TweenSystem&) { d.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    // Negative values and NaN become 0. The delay counts from the tween's start, not from this
    // call.
    return With(*this, [&](TweenData& d, TweenSystem&) { d.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::SetLink(GameObject& object) const {
    return With(*this, [&](TweenData& d, TweenSystem&) {
        // There is one link per tween: a second SetLink gives back the first token and replaces
        // it.
        if (d.lives[1]) d.lives[1]->Release();
        d.lives[1] = object.LifeToken();
        // The tween holds its own reference, because the system reads the token's alive flag after
        // the object may be gone.
        d.lives[1]->Acquire();
        d.linked = &object;
    });
}

Tween Tween::SetLink(Component& component) const {
    return With(*this, [&](TweenData& d, TweenSystem&) {
        if (d.lives[1]) d.lives[1]->Release();
        d.lives[1] = component.LifeToken();
        d.lives[1]->Acquire();
        // The token is the component's, so the tween stops when that component dies, but linked is
        // its game object, so Complete and Kill on the object reach it.
        d.linked = &component.gameObject();
    });
}

Tween Tween::SetAdditive(bool additive) const {
    return With(*this, [&](TweenData& d, TweenSystem&) { d.additive = additive; });
}

Tween Tween::OnComplete(Callback callback) const {
    // Replaces a callback set earlier; a tween keeps one.
    return With(*this, [&](TweenData& d, TweenSystem&) { d.onComplete = std::move(callback); });
}

void Tween::Complete() const {
    With(*this, [](TweenData& d, TweenSystem& s) { s.Complete(d); });
}

void Tween::Kill() const {
    With(*this, [](TweenData& d, TweenSystem& s) { s.Kill(d); });
}

// --- Transforms -----------------------------------------------------------------------------------

Tween Move(Transform& target, vec3 end, float duration) {
    return StartTransform(Kind::Move, target, end, duration);
}

Tween LocalMove(Transform& target, vec3 end, float duration) {
    return StartTransform(Kind::LocalMove, target, end, duration);
}

Tween Scale(Transform& target, vec3 end, float duration) {
    return StartTransform(Kind::Scale, target, end, duration);
}

Tween Scale(Transform& target, float end, float duration) {
    return Scale(target, vec3(end), duration);
}

Tween PunchScale(Transform& target, vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSystem* s = System();
    if (!s) return {};
    TweenData& d =
        s->Acquire(Kind::Punch, target.LifeToken(), &target, &target.gameObject(), &target, duration);
    // The keys are offsets, so they can be built now although the start scale is read later, after
    // any delay.
    BuildPunchKeys(d.keys, punch, duration, vibrato, elasticity);
    return s->HandleOf(d);
}

Tween Jump(Transform& target, vec3 end, float power, int numJumps, float duration) {
    TweenSystem* s = System();
    if (!s) return {};
    TweenData& d =
        s->Acquire(Kind::Jump, target.LifeToken(), &target, &target.gameObject(), &target, duration);
    d.to = vec4(end, 0);
    d.power = power;
    // Stored as given; JumpHeight treats anything below 1 as one hop.
    d.count = numJumps;
    return s->HandleOf(d);
}

Tween ShakePosition(Transform& target, float duration, vec3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomness mode) {
    TweenSystem* s = System();
    if (!s) return {};
    TweenData& d =
        s->Acquire(Kind::Shake, target.LifeToken(), &target, &target.gameObject(), &target, duration);
    d.snapping = snapping;
    // The directions are drawn from the system's generator here, at the start, so a shake uses
    // random numbers even if it is killed during its delay.
    BuildShakeKeys(d.keys, s->random(), duration, strength, vibrato, randomness, fadeOut, mode);
    return s->HandleOf(d);
}

Tween ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomness mode) {
    return ShakePosition(target, duration, vec3(strength), vibrato, randomness, snapping, fadeOut, mode);
}

// --- Colours --------------------------------------------------------------------------------------

Tween ColorTo(Material& material, Color end, float duration) {
    // A bare material brings no life token and no object: its end is not noticed, and calls on a
    // game object miss it unless SetLink ties it to one.
    return StartColor(Kind::MaterialColor, nullptr, &material, nullptr, &material, end, duration);
}

Tween ColorTo(MeshRenderer& renderer, Color end, float duration) {
    Material& own = renderer.material();
    // The target is the material, not the renderer, so Complete(Material) finds it as well; the
    // life token is the renderer's, which stops the tween with it.
    return StartColor(Kind::MaterialColor, renderer.LifeToken(), &own, &renderer.gameObject(), &own, end,
                      duration);
}

Tween ColorTo(ui::Image& image, Color end, float duration) {
    return StartColor(Kind::ImageColor, image.LifeToken(), &image, &image.gameObject(), &image, end,
                      duration);
}

Tween ColorTo(ui::Text& text, Color end, float duration) {
    return StartColor(Kind::TextColor, text.LifeToken(), &text, &text.gameObject(), &text, end, duration);
}

// --- Any value ------------------------------------------------------------------------------------

Tween FloatTo(float from, float to, float duration, FloatSetter setter) {
    TweenSystem* s = System();
    if (!s) return {};
    // With no target at all, this tween is reached only through its handle, its link or KillAll.
    TweenData& d = s->Acquire(Kind::Float, nullptr, nullptr, nullptr, nullptr, duration);
    // The start value is set here, since the system has nowhere to read it from. The setter is
    // first called in a later pass or by Complete, not from here.
    d.from = vec4(from, 0, 0, 0);
    d.to = vec4(to, 0, 0, 0);
    d.setter = std::move(setter);
    return s->HandleOf(d);
}

// --- Finishing and clearing -----------------------------------------------------------------------

int Complete(GameObject& object) {
    TweenSystem* s = TweenSystem::Current();
    // Matches the object's own tweens as well as those linked to it, such as a FloatTo whose
    // setter writes to one of its components.
    return s ? s->CompleteWhere(
                   [&](const TweenData& d) { return d.object == &object || d.linked == &object; })
             : 0;
}

int Complete(Transform& transform) {
    TweenSystem* s = TweenSystem::Current();
    // Tests the target alone, so colour tweens on the same object and tweens linked to it keep
    // running.
    return s ? s->CompleteWhere([&](const TweenData& d) { return d.target == &transform; }) : 0;
}

int Complete(Component& component) {
    TweenSystem* s = TweenSystem::Current();
    if (!s) return 0;
    // A mesh renderer's colour tweens target its own material.
    const void* own = nullptr;
    // Asks for the material only if the renderer already has its own; otherwise own stays null.
    if (auto* r = dynamic_cast<MeshRenderer*>(&component); r && r->hasOwnMaterial()) own = &r->material();
    return s->CompleteWhere(
        [&](const TweenData& d) { return d.target == &component || (own && d.target == own); });
}

int Complete(Material& material) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->CompleteWhere([&](const TweenData& d) { return d.target == &material; }) : 0;
}

int Kill(GameObject& object) {
    TweenSystem* s = TweenSystem::Current();
    // Selects the same tweens as Complete(GameObject), but they stop at their present value.
    return s ? s->KillWhere([&](const TweenData& d) { return d.object == &object || d.linked == &object; })
             : 0;
}

int Kill(Transform& transform) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillWhere([&](const TweenData& d) { return d.target == &transform; }) : 0;
}

void KillAll() {
    // Called from inside a tween callback, this stops the tweens at once and leaves freeing the
    // pools to the end of the pass.
    if (TweenSystem* s = TweenSystem::Current()) s->KillAll();
}

} // namespace engine::tween
