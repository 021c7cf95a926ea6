/*
 * Turns a barrel toward a point by the fraction t, keeping the look rotation while both end points
 * stay the same.
 */
#include "game/bunkers/BarrelAim.h"

#include <cstring>

namespace {
// Bit for bit, so that a skipped turn is exactly the one that would have been made (-0 is not 0).
template <class T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}
} // namespace

void BarrelAim::Turn(engine::Transform& barrel, engine::vec3 target, float t) {
    engine::vec3 from = barrel.position();
    bool sameLine = valid_ && Same(from, from_) && Same(target, to_);
    if (!sameLine) {
        look_ = engine::LookRotation(target - from);
        from_ = from;
        to_ = target;
    }
    const engine::Transform* parent = barrel.parent();
    engine::quat parentRotation = parent ? parent->rotation() : engine::QuatIdentity();
    engine::quat start = barrel.rotation();
    // start_ is the rotation before the last turn and result_ the one after it, so both match only
    // when that turn left the barrel where it was. A barrel still swinging fails the test and
    // keeps turning.
    if (sameLine && parent == parent_ && Same(parentRotation, parentRotation_) && Same(start, start_) &&
        Same(t, t_) && Same(barrel.localRotation(), result_))
        return;
    barrel.SetRotation(engine::Slerp(start, look_, t));
    valid_ = true;
    parent_ = parent;
    parentRotation_ = parentRotation;
    start_ = start;
    t_ = t;
    result_ = barrel.localRotation();
}
