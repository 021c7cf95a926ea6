#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
std::vector<std::pair<const World*, ParticleSimulation*>>& Services() {
    static std::vector<std::pair<const World*, ParticleSimulation*>> services;
    return services;
}
}  // namespace

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
    Services().emplace_back(&world, this);
    world.AddSystem(FramePhase::AfterUpdate, this);
    for (GameObject* root : world.roots()) Adopt(root);
}

ParticleSimulation::~ParticleSimulation() {
    world_.RemoveSystem(this);
    for (ParticleSystem* e : emitters_)
        if (e) {
            e->simulation_ = nullptr;
            e->slot_ = -1;
        }
    auto& s = Services();
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& p) { return p.second == this; }), s.end());
}

ParticleSimulation* ParticleSimulation::Of(const World& world) {
    for (auto& [w, s] : Services())
        if (w == &world) return s;
    return nullptr;
}

void ParticleSimulation::Adopt(GameObject* object) {
    for (Component* c : object->components())
        if (auto* e = dynamic_cast<ParticleSystem*>(c); e && e->isActiveAndEnabled()) Add(e);
    for (Transform* child : object->transform().children()) Adopt(&child->gameObject());
}

void ParticleSimulation::Add(ParticleSystem* e) {
    if (e->slot_ >= 0) return;
    int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        emitters_[size_t(slot)] = e;
    } else {
        slot = static_cast<int32_t>(emitters_.size());
        emitters_.push_back(e);
    }
    e->simulation_ = this;
    e->slot_ = slot;
    ++count_;
}

void ParticleSimulation::Remove(ParticleSystem* e) {
    if (e->slot_ < 0) return;
    emitters_[size_t(e->slot_)] = nullptr;
    free_.push_back(e->slot_);
    e->slot_ = -1;
    --count_;
}

void ParticleSimulation::RunPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::AfterUpdate) return;
    float dt = world.clock().deltaTime;
    if (!(dt > 0)) return;  // paused: particles hold still
    Physics* physics = Physics::Of(world);
    bool synced = physics == nullptr;
    // Emitters that join during the pass (a hit that fires another effect) start next frame.
    for (size_t i = 0, n = emitters_.size(); i < n; ++i) {
        // The shots in flight are thousands of small emitters all over the heap: ask for the ones a
        // few places ahead, and their particles, before they are needed.
        if (i + 12 < n)
            if (const ParticleSystem* ahead = emitters_[i + 12]) {
                // What a pass reads runs from the authored fields to the emission state.
                __builtin_prefetch(&ahead->startSpeed);
                __builtin_prefetch(&ahead->collision);
                __builtin_prefetch(&ahead->rateDebt_);
            }
        if (i + 6 < n)
            if (const ParticleSystem* ahead = emitters_[i + 6]; ahead && !ahead->particles_.empty()) {
                const char* bytes = reinterpret_cast<const char*>(ahead->particles_.data());
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + sizeof(Particle) - 1);
            }
        ParticleSystem* e = emitters_[i];
        if (!e) continue;
        // Shots fired in this frame's updates collide with the poses of this frame.
        if (!synced && e->collision && (!e->particles_.empty() || e->emitting_)) {
            physics->SyncTransforms();
            synced = true;
        }
        e->Simulate(dt, physics);
    }
}

}  // namespace engine
