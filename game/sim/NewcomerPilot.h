#pragma once
// A pilot that plays as a person meeting the game for the first time. It knows only what the screen
// shows: the lesson cards and their words, the tutorial's pointer, the arrows at the screen's edge
// and the targets in view. It knows nothing of the layout (no roads, no volumes, no ground).
//
// It is slow as a person is slow: every decision waits a reaction time drawn from 0.4 to 1.2 s, and
// a new lesson card is read for as long as its words take to read before the pilot acts on it. The
// stick is held where it was put between decisions, and each aim is off by up to 15 degrees either
// way. Every draw comes from the pilot's seed: one seed is one run, again and again.

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/sim/SimPilot.h"

class PlayerController;

class NewcomerPilot final : public SimPilot {
public:
    float minReaction = 0.4f, maxReaction = 1.2f; // seconds from seeing to doing
    float maxAimError = 15;                       // degrees, either way
    float secondsPerWord = 0.25f;                 // an unhurried reader, about 240 words a minute
    float settleSeconds = 0.8f;                   // the stick eases off this far from what it flies to

    explicit NewcomerPilot(uint64_t seed);

    engine::vec2 Stick(engine::World& world, int64_t step) override;
    bool PressBigBomb(engine::World& world, int64_t frame) override;
    void BeforeFrame(engine::World& world, engine::input::InputSystem& input, int64_t frame) override;
    std::string Intent() const override;

    // How long the words on a card take to read, in seconds.
    float ReadingSeconds(const std::string& words) const;

private:
    double Draw(); // uniform in [0, 1)
    float Reaction() { return minReaction + (maxReaction - minReaction) * static_cast<float>(Draw()); }
    void Look(engine::World& world);
    void Decide(engine::World& world);
    void Thumb(engine::input::InputSystem& input);
    bool AimAtShown(engine::World& world, PlayerController& ship);

    uint64_t state_;
    double now_ = 0;             // seconds the person has spent playing: frames, whatever the game's time
    double nextDecision_ = 0;    // when the person acts next
    double readUntil_ = 0;       // still reading a card until then
    std::set<std::string> read_; // the cards already read, by name
    bool bombWanted_ = false;    // the decision was to press BOMB
    bool thumbWanted_ = false;   // the decision was to touch the stick
    int touchFrames_ = 0;        // where the thumb is in its touch of the stick
    engine::vec2 stick_{0, 0};   // held between decisions
    engine::vec2 screen_{0, 0};  // the screen's size in pixels, as last looked at
    engine::Ref<engine::Transform> aim_;
    std::string why_;
};
