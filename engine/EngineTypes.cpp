#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentTypes.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/particles/ParticlesTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/runtime/RuntimeTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    // What a scene is drawn and laid out with.
    RegisterGraphicsTypes();
    ui::RegisterUiTypes();
    input::RegisterInputTypes();
    // What moves it.
    RegisterAnimTypes();
    tween::RegisterTweenTypes();
    RegisterPhysicsTypes();
    RegisterParticlesTypes();
    RegisterRuntimeTypes();
    // What it sounds and feels like.
    RegisterAudioTypes();
    feedback::RegisterFeedbackTypes();
    // The assets a content file defines.
    content::RegisterContentTypes();
}

} // namespace engine
