/*
 * Connects a component to its owner's world: toggling it refreshes the world's live state, and its
 * routines run on the world's scheduler. Without an owner, stopping does nothing and starting only
 * logs.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() : life_(Life::Make()) {}

Component::~Component() {
    life_->alive = false;
    life_->Release();
}

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (owner_) owner_->world().RefreshLive(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An unattached component has no name to log, hence the "?"; the caller gets an empty handle.
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) {
        log::Warning("routine not started: '{}' is inactive", owner_ ? owner_->name() : std::string("?"));
        return {};
    }
    World& w = owner_->world();
    return w.scheduler().Start(this, std::move(routine), w.clock());
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (owner_) owner_->world().scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner_) owner_->world().scheduler().StopAllOf(this);
}

} // namespace engine
