#pragma once
// The particle service of a world: advances every live emitter once per frame at
// FramePhase::AfterUpdate (after the updates, so shots fired this frame fly this frame), with segment
// casts through the world's Physics for colliding particles. Only emitters with particles in flight
// or still emitting are visited: the muzzle flashes of a whole army wait without costing a frame.
//
// Create one per world, after its Physics: `ParticleSimulation particles(world);`.

#include <cstdint>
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
    // An emitter that has something to do (particles or emission) is busy until a pass finds it
    // with nothing left; the others are not visited.
    void Wake(int32_t slot) { busy_[size_t(slot) >> 6] |= uint64_t(1) << (slot & 63); }
    void Rest(int32_t slot) { busy_[size_t(slot) >> 6] &= ~(uint64_t(1) << (slot & 63)); }
    size_t NextBusy(size_t from, size_t end) const; // the first busy slot at or after `from`, or end

    World& world_;
    std::vector<ParticleSystem*> emitters_; // by slot; nullptr where one left
    std::vector<uint64_t> busy_;            // a bit per slot, in slot order
    std::vector<int32_t> free_;
    size_t count_ = 0;
};

} // namespace engine
