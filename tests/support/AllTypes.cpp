// Every engine and game type registered before the first test, as the game registers them at start.
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterAllTypes() {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
}
[[maybe_unused]] static const bool kAllTypes = testsupport::RegisterBeforeTests(&RegisterAllTypes);
