#pragma once
// The particle service of a world: advances every live emitter once per frame at
// FramePhase::AfterUpdate (after the updates, so shots fired this frame fly this frame), with segment
// casts through the world's Physics for colliding particles.
//
// Create one per world, after its Physics: `ParticleSimulation particles(world);`.

#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public FrameSystem {
public:
    explicit ParticleSimulation(World& world);
    ~ParticleSimulation() override;
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    static ParticleSimulation* Of(const World& world);
    size_t emitterCount() const { return count_; }

    void RunPhase(FramePhase phase, World& world) override;

private:
    friend class ParticleSystem;
    void Add(ParticleSystem* emitter);
    void Remove(ParticleSystem* emitter);
    void Adopt(GameObject* object);

    World& world_;
    std::vector<ParticleSystem*> emitters_;  // by slot; nullptr where one left
    std::vector<int32_t> free_;
    size_t count_ = 0;
};

}  // namespace engine
