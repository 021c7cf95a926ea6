/*
 * Advances the live animation components of one world, once per frame, after the updates.
 * Components enter and leave two lists shared by all worlds, and each system steps only those
 * whose object belongs to its own world. Clip events run inside that walk and may change the
 * lists, which is why removal is deferred while one is in progress.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"

namespace engine {
namespace {
// The live components of one kind, for every world. An event may enable or disable components
// while the list is walked: leavers leave a hole until the walk is over.
template <class T> struct LiveList {
    std::vector<T*> items;
    int walking = 0;
    bool holes = false;

    void Add(T* t) { items.push_back(t); }
    void Remove(T* t) {
        auto it = std::find(items.begin(), items.end(), t);
        if (it == items.end()) return;
        // Erasing here would shift later items under the running index, and the walk would skip
        // one.
        if (walking) {
            *it = nullptr;
            holes = true;
        } else {
            items.erase(it);
        }
    }
    template <class Fn> void ForEach(Fn&& fn) {
        ++walking;
        // The count is taken first, so a component that joins during the walk waits for the next
        // step. Indexing stays valid if the vector grows.
        for (size_t i = 0, n = items.size(); i < n; ++i)
            if (T* t = items[i]) fn(*t);
        // Walks can nest, and only the outermost one may close the holes.
        if (--walking == 0 && holes) {
            items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
            holes = false;
        }
    }
};

LiveList<Animation>& Animations() {
    static LiveList<Animation> list;
    return list;
}
LiveList<Animator>& Animators() {
    static LiveList<Animator> list;
    return list;
}
} // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::AfterUpdate, this);
}

AnimationSystem::~AnimationSystem() {
    world_.RemoveSystem(this);
}

void AnimationSystem::RunPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::AfterUpdate) Step(world.clock().deltaTime);
}

void AnimationSystem::Step(float dt) {
    Animations().ForEach([&](Animation& a) {
        if (&a.gameObject().world() == &world_) a.Advance(dt);
    });
    // Animators run second, so where both kinds write the same property, the Animator's value
    // stands for that frame.
    Animators().ForEach([&](Animator& a) {
        if (&a.gameObject().world() == &world_) a.Advance(dt);
    });
}

void AnimationSystem::Join(Animation& a) {
    Animations().Add(&a);
}
void AnimationSystem::Leave(Animation& a) {
    Animations().Remove(&a);
}
void AnimationSystem::Join(Animator& a) {
    Animators().Add(&a);
}
void AnimationSystem::Leave(Animator& a) {
    Animators().Remove(&a);
}

} // namespace engine
