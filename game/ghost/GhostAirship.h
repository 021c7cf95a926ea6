#pragma once
// Your best run as a ghost: a translucent airship flying the level's quickest win beside the player.
// Every try of a shipped level is recorded as a pose track (game/ghost/GhostTrack.h); a win that
// is the level's new personal best (game/save/PersonalBests.h), or its first, replaces the level's
// ghost file. The day's battlefield and the layouts drawn past the last level have none. The next try of that
// level flies the kept track on the same clock as the player's run (from the first steer, standing still
// behind the pause menu), and fades out once the ghost's run is over. The pause menu's "Ghost"
// switch shows or hides it; the track is kept either way.
//
// The ghost only reads: it follows its recorded poses and never touches the battle (no collider,
// no random draw, nothing the game logic looks at), so the player's game is the same with it or
// without it, frame for frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Graphics.h"
#include "game/ghost/GhostTrack.h"

class GhostAirship : public engine::Component {
public:
    static engine::Ref<GhostAirship> instance;

    // --- Authored ---------------------------------------------------------------------------------
    // The ghost's hull for each airship type, in the order of the types; the one the ghost's run
    // was flown in is shown. Their renderers carry the ghost's see-through tint.
    std::vector<engine::Ref<engine::GameObject>> hulls;
    float sampleRate = 5;    // poses kept a second of play
    float fadeSeconds = 1.5; // after the ghost's run is over it fades out over this long

    // --- State ------------------------------------------------------------------------------------
    // The track flown this try (none before the level starts, or when the level has no ghost).
    const GhostTrack* flying() const { return flying_ ? &*flying_ : nullptr; }
    const GhostRecorder& recorder() const { return recorder_; }
    bool IsShown() const; // a hull is on the screen
    double playSeconds() const { return playSeconds_; }

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    bool Begin();
    void Follow();
    void KeepIfBest();
    void Place(float alpha);
    engine::GameObject* Hull() const;

    GhostRecorder recorder_;
    std::optional<GhostTrack> flying_;
    // Each hull's renderers and their own alpha as authored, found once: following the run asks
    // the heap for nothing.
    struct HullPart {
        size_t hull = 0;
        engine::Ref<engine::MeshRenderer> renderer;
        float alpha = 1;
    };
    std::vector<HullPart> parts_;
    int32_t level_ = 0; // the shipped level being flown; 0 before it starts or for no ghost
    int32_t stage_ = 1;
    double playSeconds_ = 0;
    bool begun_ = false;
    bool kept_ = false;
};
