#pragma once
// On the tutorial's road lesson: while the lesson shows, the battlefield's road arrows run toward
// the base; when it goes, they stop and disappear.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ArrowPathController;

class RoadArrowLesson : public engine::Component {
public:
    std::vector<engine::Ref<ArrowPathController>> arrows; // the ones this lesson switched on

    void OnEnable() override;
    void OnDisable() override;
};
