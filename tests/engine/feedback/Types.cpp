// The feedback tests' types, registered before the first test.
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
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
