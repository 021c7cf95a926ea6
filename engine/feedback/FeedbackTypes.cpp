// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/feedback/FeedbackTypes.h"

#include "engine/core/Reflect.h"

namespace engine::feedback {

void RegisterFeedbackTypes() {
    SKY_COMPONENT(AnimatedProgressBar);
    SKY_COMPONENT(CameraShakeFeedback);
    SKY_COMPONENT(ColorGradingFeedback);
}

} // namespace engine::feedback
