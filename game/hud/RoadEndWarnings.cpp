/*
 * Every frame this goes through the enabled edge-of-screen indicators and sets each one's warning
 * from the road its unit has left.
 */
#include "game/hud/RoadEndWarnings.h"

#include "engine/core/Reflect.h"
#include "engine/ui/OffScreenIndicator.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/TargetController.h"

SKY_REGISTER_COMPONENT(RoadEndWarnings) {
    r.Field("warnDistance", &RoadEndWarnings::warnDistance);
}

void RoadEndWarnings::OnUpdate() {
    for (engine::ui::OffScreenIndicator* indicator : engine::ui::OffScreenIndicator::Enabled()) {
        auto* unit = indicator->GetComponent<TargetController>();
        PathFollower* follower = unit ? unit->pathFollower.Get() : nullptr;
        RoadPath* road = follower ? follower->path.Get() : nullptr;
        // With a limit of 35, a 200-unit road warns beyond 165 travelled, not at exactly 165. A
        // stopped unit, or one without a road, clears the flag.
        indicator->warning =
            road && !follower->Stop && road->length() - follower->distanceTravelled < warnDistance;
    }
}
