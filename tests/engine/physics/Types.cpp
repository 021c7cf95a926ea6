// The physics tests' types, registered before the first test.
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterPhysicsTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
