// The runtime tests' types (every service the runtime links), registered before the first test.
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/particles/ParticlesTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/runtime/RuntimeTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterGraphicsTypes();
    engine::ui::RegisterUiTypes();
    engine::input::RegisterInputTypes();
    engine::RegisterAnimTypes();
    engine::tween::RegisterTweenTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterParticlesTypes();
    engine::RegisterRuntimeTypes();
    engine::RegisterAudioTypes();
    engine::feedback::RegisterFeedbackTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
