// The tween tests' types, registered before the first test.
#include "engine/tween/TweenTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::tween::RegisterTweenTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
