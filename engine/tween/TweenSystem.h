#pragma once
// The tween runner: one per world, stepping every tween in FramePhase::AfterUpdate by the frame's
// game time. It owns the pool of tweens: finished ones are recycled (their key lists keep their
// capacity), so a game that starts the same kinds of tweens over and over stops allocating.
//
// Make it after the world and drop it before: `World world; tween::TweenSystem tweens(world);`.
// The free functions of Tween.h use the system of the current world.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

enum class Kind : uint8_t {
    Move,
    LocalMove,
    Scale,
    Punch,
    Jump,
    Shake,
    MaterialColor,
    ImageColor,
    TextColor,
    Float
};

// One pooled tween. Only the runner and the starters in Tween.cpp touch it.
struct TweenData {
    SKY_POOLED_STORAGE; // a busy battle adds slots: they come from the pool's slabs
    uint64_t id = 0;    // 0 while the slot is free
    uint32_t slot = 0;
    Kind kind = Kind::Float;
    bool active = false;
    bool started = false;
    bool additive = false;
    bool snapping = false;
    Ease ease = kDefaultEase;
    float delay = 0;
    float duration = 0;
    double elapsed = 0;
    Life* lives[2] = {nullptr, nullptr}; // the target's and the linked object's: either gone stops it
    const void* target = nullptr; // what Complete/Kill of a target match: transform, component, material
    const GameObject* object = nullptr; // the target's object, for Complete(object)
    const GameObject* linked = nullptr;
    void* subject = nullptr; // what is written: Transform, Material, ui::Image or ui::Text
    vec4 from{0};
    vec4 to{0};
    float power = 0; // a jump's height
    int count = 0;   // a jump's number of hops
    vec3 lastOffset{0};
    static constexpr size_t kKeysReserve = 32; // turning points reserved for every slot
    PooledVector<vec3> keys; // a punch's or shake's turning points, as offsets from the start
    FloatSetter setter;
    Callback onComplete;
};

class TweenSystem final : public FrameSystem {
public:
    explicit TweenSystem(World& world); // joins the world's AfterUpdate phase
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of the current world (or the latest made when no world is current); may be null.
    static TweenSystem* Current();

    // --- Frame ------------------------------------------------------------------------------------
    void RunPhase(FramePhase phase, World& world) override;
    void Step(float gameSeconds); // what a frame does: advance, apply, finish

    // --- Starting (for the starters of Tween.cpp) -------------------------------------------------
    // A fresh pooled tween of `kind` on `target`, alive as long as `life`.
    TweenData& Acquire(Kind kind, Life* life, const void* target, const GameObject* object, void* subject,
                       float duration);
    Tween HandleOf(const TweenData& d) const;
    TweenData* Find(const Tween& handle);
    Random& random() { return random_; }

    // --- Finishing --------------------------------------------------------------------------------
    void Complete(TweenData& d);
    void Kill(TweenData& d);
    template <class Match> int CompleteWhere(Match&& match);
    template <class Match> int KillWhere(Match&& match);
    void KillAll();

    // --- Inspection -------------------------------------------------------------------------------
    int activeCount() const;
    size_t pooledCount() const { return slots_.size(); }

private:
    bool TargetGone(const TweenData& d) const;
    void Startup(TweenData& d);
    void Apply(TweenData& d, float progress);
    void Retire(TweenData& d);
    void Finish(TweenData& d); // end values written: retire and call back
    void Compact();
    void FreeAll();

    World& world_;
    Random random_{0x7ea5e};
    std::vector<std::unique_ptr<TweenData>> slots_; // stable addresses: callbacks may start tweens
    std::vector<uint32_t> active_;
    std::vector<uint32_t> free_;
    int updating_ = 0;
    bool purgeRequested_ = false;
};

template <class Match> int TweenSystem::CompleteWhere(Match&& match) {
    int n = 0;
    ++updating_;
    // Punches and shakes first: they put back the pose they started from, and the moves and scales
    // completed after them then leave the target on their end values.
    const size_t count = active_.size();
    for (bool springy : {true, false}) {
        for (size_t i = 0; i < count; ++i) {
            TweenData& d = *slots_[active_[i]];
            bool isSpringy = d.kind == Kind::Punch || d.kind == Kind::Shake;
            if (d.active && isSpringy == springy && match(d)) {
                Complete(d);
                ++n;
            }
        }
    }
    --updating_;
    if (!updating_) Compact();
    return n;
}

template <class Match> int TweenSystem::KillWhere(Match&& match) {
    int n = 0;
    for (uint32_t slot : active_) {
        TweenData& d = *slots_[slot];
        if (d.active && match(d)) {
            Retire(d);
            ++n;
        }
    }
    if (!updating_) Compact();
    return n;
}

} // namespace engine::tween
