// The audio tests' types, registered before the first test.
#include "engine/audio/AudioTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterAudioTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
