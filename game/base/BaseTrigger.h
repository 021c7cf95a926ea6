#pragma once
// A volume at the home base that the layouts carry; it has no effect in play.

#include "engine/core/Component.h"

class BaseTrigger : public engine::Component {};
