#pragma once
// A highlight outline around a model, switched on and off as a whole (the renderer draws it while
// the component is enabled).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Outline : public engine::Component {
public:
    engine::Color outlineColor{1, 0.85f, 0.2f, 1};
    float outlineWidth = 4;
};
