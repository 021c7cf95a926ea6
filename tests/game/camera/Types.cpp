// The camera holder these tests compile, registered before the first test.
#include "engine/core/Reflect.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    SKY_COMPONENT(CameraHolder);
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
