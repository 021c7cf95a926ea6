#pragma once
// Sits on an interactive object of the tutorial (the stick, the big-bomb button, the first target)
// and reports to the tutorial that the player did what its step asks. Called by authored events.

#include "engine/core/Component.h"
#include "game/tutorial/FTUE_Manager.h"

class OneInstructionController : public engine::Component {
public:
    FTUE_StepType _stepType = FTUE_StepType::none; // the instruction it reports

    void OneInstructionFollowed();
    void ForceOneInstructionFollowed();
};
