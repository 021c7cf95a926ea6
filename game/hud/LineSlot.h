#pragma once
// One slot of a row of progress slots: its empty (grey) and filled (green) looks.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LineSlot : public engine::Component {
public:
    engine::Ref<engine::GameObject> GrayOB;
    engine::Ref<engine::GameObject> GreenOB;
};
