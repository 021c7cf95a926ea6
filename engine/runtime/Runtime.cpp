#include "engine/runtime/Runtime.h"

namespace engine::runtime {

// The members are made in the order the phases want them: input first, physics in the fixed step,
// the interface, then after the update value animations, particles (whose hits see the bodies
// where the step left them) and clip animations last.
Runtime::Runtime(RuntimeOptions options)
    : options_(options), input_(world_), physics_(world_), ui_(world_), tweens_(world_), particles_(world_),
      animations_(world_) {
    world_.random().Seed(options_.seed);
    world_.effectsRandom().Seed(options_.seed ^ 0xeffec75);
    world_.AddSystem(AudioFrameSystem::kPhase, &audioTime_);
}

Runtime::~Runtime() {
    world_.RemoveSystem(&audioTime_);
}

void Runtime::Step(float realSeconds) {
    world_.RunFrame(options_.fixedFrameTime > 0 ? options_.fixedFrameTime : realSeconds);
}

void Runtime::Steps(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

} // namespace engine::runtime
