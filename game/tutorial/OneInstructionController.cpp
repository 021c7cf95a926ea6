/*
 * Passes an authored event on to the tutorial manager, naming the step chosen on this object. Both
 * actions make the same call, and with no live manager the event is dropped.
 */
#include "game/tutorial/OneInstructionController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(OneInstructionController) {
    r.Field("_stepType", &OneInstructionController::_stepType);
    r.Action("OneInstructionFollowed", &OneInstructionController::OneInstructionFollowed);
    r.Action("ForceOneInstructionFollowed", &OneInstructionController::ForceOneInstructionFollowed);
}

void OneInstructionController::OneInstructionFollowed() {
    if (FTUE_Manager* tutorial = FTUE_Manager::instance.Get()) tutorial->OneInstructionFollowed(_stepType);
}

void OneInstructionController::ForceOneInstructionFollowed() {
    if (FTUE_Manager* tutorial = FTUE_Manager::instance.Get()) tutorial->OneInstructionFollowed(_stepType);
}
