#pragma once
// An authored moment of a level: its calls run once, when the battle has run `seconds` of game time,
// or when `whenFallen` no longer stands (removed, or every target part on it destroyed), whichever
// comes first. Only a battle being fought counts: the clock waits for the level's start and stops for
// good once its end is decided, so nothing fires over a win or a loss. The way a layout calls the
// operations its props and panels offer (a hangar's load dropping, a wave announced).

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

class LevelEvent : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    float seconds = -1;                         // game seconds into the battle; below 0: no clock
    engine::Ref<engine::GameObject> whenFallen; // fires when this target falls; none: no watch
    engine::EventList onEvent;                  // called once, with this event's own object
    bool fired = false;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
    void OnUpdate() override;

private:
    bool Due() const;

    bool watching_ = false; // whenFallen was authored: its loss is the moment, not a missing reference
    double clock_ = 0;
};
