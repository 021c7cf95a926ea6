#pragma once
// Holds the enemy's march while the first-time tutorial runs, until its lesson about the road has
// shown: a new player learns that soldiers march on the base before the first of them sets out.
// Without a running tutorial (or without the lesson) nothing is held, and once play has started the
// march waits at most `holdSeconds` for the lesson: a player who steers with keys or a pad never
// touches the on-screen stick the first lesson asks for.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MarchGate : public engine::Component {
public:
    static engine::Ref<MarchGate> instance;
    engine::Ref<engine::GameObject> lesson; // the lesson whose showing lets the march begin
    float holdSeconds = 5;                  // game seconds after play starts

    // Whether units must still wait on their road. Once the lesson has shown, never again.
    static bool Holding();

    void OnCreate() override { instance = this; }

private:
    bool released_ = false;
    double startedAt_ = -1; // game time play started at, once it has
};
