#pragma once
// The on-screen health line of a bunker or a gas tank; its owner moves, shows and hides it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HealthBar;

class BunkerLineController : public engine::Component {
public:
    engine::Ref<HealthBar> healthBar;
};
