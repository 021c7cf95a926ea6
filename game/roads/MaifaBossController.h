#pragma once
// A marker the level layouts carry; it holds no data and does nothing in play.

#include "engine/core/Component.h"

class MaifaBossController : public engine::Component {};
