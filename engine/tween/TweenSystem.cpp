/*
 * Owns the tweens of one world and advances them after its updates. A tween lives in a pooled
 * slot: Acquire takes one and lists it in active_, Step reads the start value once the delay is
 * over and then applies the eased value, and Retire switches it off. Retired slots stay in active_
 * until Compact moves them to free_, which waits while a pass is running. Callbacks may therefore
 * start, complete or kill tweens in the middle of a pass.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/tween/Motion.h"
#include "engine/ui/Widgets.h"

namespace engine::tween {
namespace {
// Tween ids are unique for the whole run, so a handle never matches a later tween in a reused
// slot or in another world's system.
uint64_t gNextId = 1;

// Holds every living system, oldest first; constructor and destructor keep it up to date. A local
// static is ready on first use, even during the start-up of other globals.
std::vector<TweenSystem*>& Systems() {
    static std::vector<TweenSystem*> systems;
    return systems;
}

vec4 FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(vec4 v) {
    return {v.x, v.y, v.z, v.w};
}
vec3 Snap(vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
} // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::AfterUpdate, this);
    Systems().push_back(this);
    slots_.reserve(64);
    active_.reserve(64);
    free_.reserve(64);
}

TweenSystem::~TweenSystem() {
    FreeAll();
    world_.RemoveSystem(this);
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

TweenSystem* TweenSystem::Current() {
    // Prefers the newest system of the current world. With no current world, or none of its
    // systems listed, the newest of all is used.
    auto& systems = Systems();
    if (systems.empty()) return nullptr;
    if (World::HasCurrent()) {
        World* current = &World::Current();
        for (auto it = systems.rbegin(); it != systems.rend(); ++it)
            if (&(*it)->world_ == current) return *it;
    }
    return systems.back();
}

// --- Frame ----------------------------------------------------------------------------------------

void TweenSystem::RunPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::AfterUpdate) Step(world.clock().deltaTime);
}

void TweenSystem::Step(float gameSeconds) {
    ++updating_;
    // Tweens started by a callback during this pass wait for the next frame.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        // Looked up by index each time, because a callback may start tweens and make active_ and
        // slots_ reallocate. The TweenData itself is held by pointer and stays put.
        TweenData& d = *slots_[active_[i]];
        // Retired earlier in this pass, for example by another tween's callback.
        if (!d.active) continue;
        if (TargetGone(d)) {
            Retire(d);
            continue;
        }
        // Elapsed time includes the delay: with delay 0.5 and duration 1, an elapsed 1.25 gives
        // run 0.75 and progress 0.75.
        d.elapsed += gameSeconds;
        if (d.elapsed < d.delay) continue;
        if (!d.started) Startup(d);
        double run = d.elapsed - d.delay;
        // A zero duration ends on its first step after the delay and skips the division below.
        bool done = d.duration <= 0 || run >= d.duration;
        Apply(d, done ? 1.0f : static_cast<float>(run / d.duration));
        if (done) Finish(d);
    }
    --updating_;
    // Slots are recycled only now, so no tween started during the pass could take over one that
    // Step was still using.
    if (!updating_) Compact();
}

// --- Starting -------------------------------------------------------------------------------------

TweenData& TweenSystem::Acquire(Kind kind, Life* life, const void* target, const GameObject* object,
                                void* subject, float duration) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenData>());
        // Capacity for a hit's punch or shake on every slot, and for every slot in the lists of slots:
        // tweens started in a busy battle then reuse what they find.
        slots_.back()->keys.reserve(TweenData::kKeysReserve);
        // Both lists get room for as many slots as slots_ can hold, so they need not grow before
        // it does.
        active_.reserve(slots_.capacity());
        free_.reserve(slots_.capacity());
    }
    active_.push_back(slot);
    TweenData& d = *slots_[slot];
    // A fresh id makes handles to the slot's previous tween stop matching.
    d.id = gNextId++;
    d.slot = slot;
    d.kind = kind;
    d.active = true;
    d.started = false;
    d.additive = false;
    d.snapping = false;
    d.ease = kDefaultEase;
    d.delay = 0;
    d.duration = std::max(duration, 0.0f);
    d.elapsed = 0;
    d.lives[0] = life;
    d.lives[1] = nullptr;
    // This reference is given back in Retire. The setter and onComplete need no reset here, as
    // Retire has already emptied them.
    if (life) life->Acquire();
    d.target = target;
    d.object = object;
    d.linked = nullptr;
    d.subject = subject;
    d.from = d.to = vec4(0);
    d.power = 0;
    d.count = 0;
    d.lastOffset = vec3(0);
    d.keys.clear();
    return d;
}

Tween TweenSystem::HandleOf(const TweenData& d) const {
    return Tween(d.slot, d.id);
}

TweenData* TweenSystem::Find(const Tween& handle) {
    // Id 0 belongs to default handles. The range test covers handles from before FreeAll, whose
    // slot may no longer exist.
    if (handle.id_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    TweenData& d = *slots_[handle.slot_];
    return (d.active && d.id == handle.id_) ? &d : nullptr;
}

bool TweenSystem::TargetGone(const TweenData& d) const {
    for (Life* life : d.lives)
        if (life && !life->alive) return true;
    return false;
}

// Runs once per tween, just before its first Apply, so movement during the delay is included in
// the start value. Move and Jump work in world space; LocalMove and Shake read the local position.
void TweenSystem::Startup(TweenData& d) {
    d.started = true;
    switch (d.kind) {
    case Kind::Move:
    case Kind::Jump:
        d.from = vec4(static_cast<Transform*>(d.subject)->position(), 0);
        break;
    case Kind::LocalMove:
    case Kind::Shake:
        d.from = vec4(static_cast<Transform*>(d.subject)->localPosition(), 0);
        break;
    case Kind::Scale:
    case Kind::Punch:
        d.from = vec4(static_cast<Transform*>(d.subject)->localScale(), 0);
        break;
    case Kind::MaterialColor:
        d.from = FromColor(static_cast<Material*>(d.subject)->color);
        break;
    case Kind::ImageColor:
        d.from = FromColor(static_cast<ui::Image*>(d.subject)->color);
        break;
    case Kind::TextColor:
        d.from = FromColor(static_cast<ui::Text*>(d.subject)->color);
        break;
    case Kind::Float:
        break; // given by the caller
    }
}

void TweenSystem::Apply(TweenData& d, float progress) {
    float u = Evaluate(d.ease, progress);
    // Meaningful only for the transform kinds; the colour and float cases below do not touch it.
    auto* transform = static_cast<Transform*>(d.subject);
    // Springy tweens write start + offset, or add the change of offset when additive.
    auto offsetValue = [&](vec3 current, vec3 offset) {
        // Snapped before the difference is taken, so additive steps are whole units too.
        if (d.snapping) offset = Snap(offset);
        if (!d.additive) return vec3(d.from) + offset;
        // Adds just the change since the last frame: offsets 0.3, then 0.1, then 0 add 0.3, -0.2
        // and -0.1, which sum to zero and leave other movers' work intact.
        vec3 value = current + (offset - d.lastOffset);
        d.lastOffset = offset;
        return value;
    };
    switch (d.kind) {
    case Kind::Move:
        transform->SetPosition(glm::mix(vec3(d.from), vec3(d.to), u));
        break;
    case Kind::LocalMove:
        transform->SetLocalPosition(glm::mix(vec3(d.from), vec3(d.to), u));
        break;
    case Kind::Scale:
        transform->SetLocalScale(glm::mix(vec3(d.from), vec3(d.to), u));
        break;
    case Kind::Punch:
        transform->SetLocalScale(offsetValue(transform->localScale(), SampleKeys(d.keys, u)));
        break;
    case Kind::Shake:
        transform->SetLocalPosition(offsetValue(transform->localPosition(), SampleKeys(d.keys, u)));
        break;
    case Kind::Jump: {
        // The hops keep even spacing in time; the ease shapes the travel between start and end.
        vec3 p = glm::mix(vec3(d.from), vec3(d.to), u);
        // Uses the plain progress, not u; at progress 1 the height is 0, so the jump lands on its
        // end point.
        p.y += JumpHeight(progress, d.power, d.count);
        transform->SetPosition(p);
        break;
    }
    case Kind::MaterialColor:
        static_cast<Material*>(d.subject)->color = ToColor(glm::mix(d.from, d.to, u));
        break;
    case Kind::ImageColor:
        static_cast<ui::Image*>(d.subject)->color = ToColor(glm::mix(d.from, d.to, u));
        break;
    case Kind::TextColor:
        static_cast<ui::Text*>(d.subject)->color = ToColor(glm::mix(d.from, d.to, u));
        break;
    case Kind::Float:
        // An empty setter is allowed; the tween then serves as a timer for its callback.
        if (d.setter) d.setter(d.from.x + (d.to.x - d.from.x) * u);
        break;
    }
}

// --- Finishing ------------------------------------------------------------------------------------

void TweenSystem::Retire(TweenData& d) {
    d.active = false;
    for (Life*& life : d.lives) {
        if (life) life->Release();
        life = nullptr;
    }
    d.setter.Reset();
    d.onComplete.Reset();
    d.subject = nullptr;
    d.target = nullptr;
    d.object = d.linked = nullptr;
}

void TweenSystem::Finish(TweenData& d) {
    // Taken out first, because Retire would destroy it. Retiring before the call means the
    // callback sees its own tween as inactive and can start another on the same target.
    Callback callback = std::move(d.onComplete);
    Retire(d);
    if (callback) callback();
}

void TweenSystem::Complete(TweenData& d) {
    if (!d.active) return;
    if (TargetGone(d)) {
        // With the target or linked object dead, nothing is written and the callback is dropped.
        Retire(d);
    } else {
        // A tween still in its delay needs its start value even to jump to the end: a punch or
        // shake ends on it.
        if (!d.started) Startup(d);
        // Every curve gives exactly 1 here, so the end value is written without rounding from the
        // ease.
        Apply(d, 1);
        Finish(d);
    }
    if (!updating_) Compact();
}

void TweenSystem::Kill(TweenData& d) {
    if (!d.active) return;
    Retire(d);
    if (!updating_) Compact();
}

void TweenSystem::KillAll() {
    for (uint32_t slot : active_)
        if (slots_[slot]->active) Retire(*slots_[slot]);
    if (updating_)
        purgeRequested_ = true;
    else
        FreeAll();
}

int TweenSystem::activeCount() const {
    int n = 0;
    // Retired entries can still be in the list during a pass, so its size would count too many.
    for (uint32_t slot : active_) n += slots_[slot]->active ? 1 : 0;
    return n;
}

void TweenSystem::Compact() {
    size_t kept = 0;
    for (uint32_t slot : active_) {
        if (slots_[slot]->active) {
            // Writes at or before the place being read, so filtering in place is sound and the
            // running order is kept: 3, 5, 7 with 5 retired becomes 3, 7, and 5 goes to free_.
            active_[kept++] = slot;
        } else {
            slots_[slot]->id = 0;
            free_.push_back(slot);
        }
    }
    active_.resize(kept);
    // A clear asked for during a pass frees the pools once nothing started after it is running.
    if (purgeRequested_) {
        purgeRequested_ = false;
        // If a tween was started after the clear, the request is dropped and the pools stay.
        if (active_.empty()) FreeAll();
    }
}

// Ends every tween without callbacks and gives up the pools. References to TweenData are invalid
// afterwards; handles merely read as inactive, since ids are not reused.
void TweenSystem::FreeAll() {
    for (auto& slot : slots_)
        if (slot->active) Retire(*slot);
    slots_.clear();
    slots_.shrink_to_fit();
    active_.clear();
    active_.shrink_to_fit();
    free_.clear();
    free_.shrink_to_fit();
}

} // namespace engine::tween
