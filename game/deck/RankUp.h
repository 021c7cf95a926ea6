#pragma once
// A rank badge over something that moves: the picture of one rank from the level catalogue, kept on
// screen over its target while the target exists (then it stays where it was).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class RankUp : public engine::Component {
public:
    engine::Ref<engine::ui::Image> rankImage;
    engine::Ref<engine::Transform> target;
    engine::vec3 UiLineOffset{0, 0, 0};

    // Rank `lvl` indexes the catalogue's ranksDatas; a rank it has no row for leaves the picture.
    void intilize(int32_t lvl, engine::Transform* _target, engine::vec3 _UiLineOffset);

    void OnLateUpdate() override;
};
