#pragma once
// Marks a cash wave: the little burst of coins that flies from the battlefield to the cash counter.

#include "engine/core/Component.h"

class CashWavesHandler : public engine::Component {};
