#include "engine/runtime/Runtime.h"

namespace engine::runtime {

// The members are made in the order the phases want them: sound time and input first in the input
// phase, then the interface, then value animations before clip animations after the update.
Runtime::Runtime(RuntimeOptions options)
    : options_(options), input_(world_), ui_(world_), tweens_(world_), animations_(world_) {
    world_.random().Seed(options_.seed);
    world_.AddSystem(AudioFrameSystem::kPhase, &audioTime_);
}

Runtime::~Runtime() { world_.RemoveSystem(&audioTime_); }

void Runtime::Step(float realSeconds) {
    world_.RunFrame(options_.fixedFrameTime > 0 ? options_.fixedFrameTime : realSeconds);
}

void Runtime::Steps(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

}  // namespace engine::runtime
