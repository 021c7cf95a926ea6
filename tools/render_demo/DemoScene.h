#pragma once
// The render demo's picture: a small battlefield seen from the battle camera, with an
// airship, bunkers, a tank column, smoke and fire, and the battle HUD over it.

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace demo {

// Fills `list` for time `seconds` into the demo; `fps` is shown in the corner overlay.
void BuildFrame(sky::DrawList& list, const sky::Renderer& renderer, double seconds, float fps);

} // namespace demo
