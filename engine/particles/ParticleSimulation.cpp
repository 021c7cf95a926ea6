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
} // namespace

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
    // Capacity for a level's emitters, blasts in flight included, reserved before play.
    emitters_.reserve(1024);
    free_.reserve(1024);
    busy_.reserve(1024 / 64);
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
        if (busy_.size() * 64 < emitters_.size()) busy_.push_back(0);
    }
    e->simulation_ = this;
    e->slot_ = slot;
    ++count_;
    // An emitter that was left playing, or was given particles while away, has work to do.
    if (e->HasWork()) Wake(slot);
}

void ParticleSimulation::Remove(ParticleSystem* e) {
    if (e->slot_ < 0) return;
    emitters_[size_t(e->slot_)] = nullptr;
    Rest(e->slot_);
    free_.push_back(e->slot_);
    e->slot_ = -1;
    --count_;
}

size_t ParticleSimulation::NextBusy(size_t from, size_t end) const {
    size_t word = from >> 6;
    if (from >= end || word >= busy_.size()) return end;
    uint64_t bits = busy_[word] & (~uint64_t(0) << (from & 63));
    while (!bits) {
        if (++word >= busy_.size()) return end;
        bits = busy_[word];
    }
    return std::min(end, (word << 6) + static_cast<size_t>(__builtin_ctzll(bits)));
}

void ParticleSimulation::RunPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::AfterUpdate) return;
    float dt = world.clock().deltaTime;
    if (!(dt > 0)) return; // paused: particles hold still
    Physics* physics = Physics::Of(world);
    bool synced = physics == nullptr;
    // Emitters that join during the pass (a hit that fires another effect) start next frame, unless
    // they take a freed slot further on. Busy slots are visited in slot order, and the set is read
    // afresh at every step, since a hit may wake or remove an emitter further on.
    const size_t n = emitters_.size();
    // The shots in flight are thousands of small emitters all over the heap: prefetch the ones a few
    // busy places on, and their particles, before they are needed.
    size_t near = NextBusy(0, n), far = near;
    for (int k = 0; k < 6 && near < n; ++k) near = NextBusy(near + 1, n);
    for (int k = 0; k < 12 && far < n; ++k) far = NextBusy(far + 1, n);
    for (size_t i = NextBusy(0, n); i < n; i = NextBusy(i + 1, n)) {
        if (far < n) {
            if (const ParticleSystem* ahead = emitters_[far]) {
                // What a pass reads runs from the authored fields to the emission state.
                __builtin_prefetch(&ahead->startSpeed);
                __builtin_prefetch(&ahead->collision);
                __builtin_prefetch(&ahead->rateDebt_);
            }
            far = NextBusy(far + 1, n);
        }
        if (near < n) {
            if (const ParticleSystem* ahead = emitters_[near]; ahead && !ahead->particles_.empty()) {
                const char* bytes = reinterpret_cast<const char*>(ahead->particles_.data());
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + sizeof(Particle) - 1);
            }
            near = NextBusy(near + 1, n);
        }
        ParticleSystem* e = emitters_[i];
        if (!e) continue;
        // Shots fired in this frame's updates collide with the poses of this frame.
        if (!synced && e->collision && (!e->particles_.empty() || e->emitting_)) {
            physics->SyncTransforms();
            synced = true;
        }
        // A false answer means the emitter was switched off (and so left its slot) by a hit.
        if (e->Simulate(dt, physics) && e->slot_ == int32_t(i) && !e->HasWork()) Rest(e->slot_);
    }
}

} // namespace engine
