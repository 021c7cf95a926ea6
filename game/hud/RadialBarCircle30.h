#pragma once
// A radial timer bar that floats over a point of the battlefield: it follows its object on screen
// late in every frame, and stays where it was last shown once that object is gone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"

class RadialBarCircle30 : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::Transform> _building; // the followed world object
    engine::Ref<engine::ui::Image> _image;    // the radial image, filled by its owner
    engine::vec3 addedUP{0, 0, 0};            // world offset from the followed object
    engine::vec3 pos{0, 0, 0};

    // --- Operations -------------------------------------------------------------------------------
    // Follows `Pos` at `added` above it, and is placed there at once.
    void Iniltize(engine::Transform* Pos, engine::vec3 added);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnLateUpdate() override;

private:
    void Place();
};
