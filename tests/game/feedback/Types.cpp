// The feedback controller and health bar these tests compile and the engine services they stand
// on, registered before the first test.
#include "engine/core/Reflect.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterGraphicsTypes();
    engine::ui::RegisterUiTypes();
    engine::tween::RegisterTweenTypes();
    engine::feedback::RegisterFeedbackTypes();
    SKY_COMPONENT(FeedbacksController);
    SKY_COMPONENT(HealthBar);
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
