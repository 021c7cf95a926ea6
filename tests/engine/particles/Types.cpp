// The particle tests' types, registered before the first test.
#include "engine/particles/ParticlesTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterParticlesTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
