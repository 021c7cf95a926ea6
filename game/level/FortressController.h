#pragma once
// The boss of a level: a fortress built of the battlefield's own targets (its bunkers and keep),
// with gas tanks in its yard as weak points and guards patrolling its roads. Its parts are targets
// of the front line like any other, so the level is won only once the fortress has fallen with the
// rest. When the airship comes near, a card announces it and the fortress's health line comes up
// on the battle screen: the share of its parts' health still standing. When the last part falls
// the line goes, the fall is heard, and the level's win pays the fortress's bounty on top of its reward.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FortressController : public engine::Component {
public:
    static engine::Ref<FortressController> instance;

    // --- Fields -----------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> parts; // bunkers and buildings: its health is theirs
    float announceDistance = 110;           // the airship this near (over the ground) brings up the card
    int32_t bounty = 250;                   // added to the win's reward once it has fallen
    engine::AudioClip* alarm = nullptr;     // heard with the card
    engine::AudioClip* fallSound = nullptr; // heard when the last part falls
    bool announced = false;
    bool fallen = false;

    // --- Operations -------------------------------------------------------------------------------
    void Announce();          // the card and the health line; once
    float HealthLeft() const; // 0..1: the share of the parts' full health still standing
    // The bounty of this battlefield's fortress once it has fallen; 0 without one or while it stands.
    static int32_t BountyWon();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instance = this; }
    void OnUpdate() override;

private:
    void Fall();
};
