#pragma once
// Moves an enemy unit along its road at a steady speed; a dead unit stops for good.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/RoadPath.h"

class PathFollower : public engine::Component {
public:
    engine::Ref<RoadPath> path;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    float speed = 5;
    bool Stop = false;
    float distanceTravelled = 0;

    void OnPathChanged();                        // re-anchors on its own road
    void _OnPathChanged(RoadPath* Leaving_Path); // re-anchors by another road

    void OnStart() override;
    void OnUpdate() override;
};
