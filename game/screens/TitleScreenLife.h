#pragma once
// The title screen's life while the start panel shows: the airship idles (a slow bob and sway),
// clouds drift over the field, and the view glides slowly along the road. Sits on the backdrop, which
// the play button hides; everything it moved is put back when it stops.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class TitleScreenLife : public engine::Component {
public:
    engine::Ref<engine::Transform> airship; // the idling model's holder
    std::vector<engine::Ref<engine::Transform>> clouds;
    float bob = 0.6f;        // world units up and down
    float cloudSpeed = 2.5f; // world units a second across the field
    float cloudSpan = 160;   // clouds leaving one side come back in on the other
    float glide = 6;         // world units the field slides along the road, there and back
    float glideSeconds = 24; // one slow glide there and back

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    double t_ = 0;
    engine::vec3 airshipRest_{0, 0, 0};
    engine::vec3 fieldRest_{0, 0, 0};
    bool rested_ = false;
};
