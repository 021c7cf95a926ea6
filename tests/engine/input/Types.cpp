// The input tests' types, registered before the first test.
#include "engine/input/InputTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::input::RegisterInputTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
