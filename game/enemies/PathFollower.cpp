#include "game/enemies/PathFollower.h"
#include "game/state/StageTier.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"

SKY_REGISTER_ENUM(EndOfPathInstruction, {{"Loop", 0}, {"Reverse", 1}, {"Stop", 2}});

SKY_REGISTER_COMPONENT(PathFollower) {
    r.Field("path", &PathFollower::path);
    r.Field("endOfPathInstruction", &PathFollower::endOfPathInstruction);
    r.Field("speed", &PathFollower::speed);
    r.Field("Stop", &PathFollower::Stop);
    r.Field("distanceTravelled", &PathFollower::distanceTravelled);
    r.Action("OnPathChanged", &PathFollower::OnPathChanged);
}

void PathFollower::OnStart() {
    speed *= PlayedStageTier().unitSpeed; // a harder stage of a won level drives faster
    if (path) path->AddPathChangedListener(*this, [this] { OnPathChanged(); });
}

void PathFollower::OnUpdate() {
    if (speed == 0 || Stop || !path) return;
    distanceTravelled += speed * engine::time::Delta();
    engine::vec3 point;
    engine::quat rotation;
    path->GetPoseAtDistance(distanceTravelled, endOfPathInstruction, point, rotation);
    transform().SetPositionAndRotation(point, rotation);
}

void PathFollower::OnPathChanged() {
    _OnPathChanged(path.Get());
}

void PathFollower::_OnPathChanged(RoadPath* Leaving_Path) {
    // Only the distance changes here; the object itself moves at the next update that is not
    // stopped. A null road leaves the distance as it was.
    if (Leaving_Path) distanceTravelled = Leaving_Path->GetClosestDistanceAlongPath(transform().position());
}
