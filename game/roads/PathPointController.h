#pragma once
// A point on a road that fires the level's authored calls (enable an infantry attack, start an
// arrow) when an event of the layout asks it to.

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

class PathPointController : public engine::Component {
public:
    engine::EventList Events; // called with this point's own object

    void FireTriggers();
};
