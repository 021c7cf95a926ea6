#pragma once
// An income tower of the home base. For now it only carries the flag its building sets when it is
// destroyed: a cancelled tower produces nothing more.

#include "engine/core/Component.h"

class IncomeTowerController : public engine::Component {
public:
    bool canceled = false;
};
