#pragma once
// The render demo's picture: a small battlefield seen from the battle camera, with an
// airship, bunkers, a tank column, smoke and fire, and the battle HUD over it.

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace demo {

// The floating stick as the player's finger holds it, in drawable pixels.
struct Stick {
    bool held = false;
    glm::vec2 centre{0.0f}; // where the finger went down
    glm::vec2 knob{0.0f};   // where it is now, kept within the ring
};

// Fills `list` for time `seconds` into the demo; `fps` is shown in the corner overlay.
// An idle stick circles by itself; a held one follows the finger and steers the airship.
void BuildFrame(engine::render::DrawList& list, const engine::render::Renderer& renderer, double seconds,
                float fps, const Stick& stick = {});

} // namespace demo
