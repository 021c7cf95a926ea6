#pragma once
// The live canvases: a canvas joins when it switches on and leaves when it switches off or goes
// away, so the interface never searches the scene for them. The root canvases (no canvas above)
// draw by sortOrder, ties in scene order.

#include <vector>

#include "engine/ui/Widgets.h"

namespace engine {
class Transform;
class World;
} // namespace engine

namespace engine::ui {

// --- Membership (Canvas's own hooks) -------------------------------------------------------------
void JoinCanvases(Canvas& canvas);
void LeaveCanvases(Canvas& canvas);

// --- Queries --------------------------------------------------------------------------------------
// The live root canvases of `world` in drawing order, into `out` (emptied first; its storage kept).
void RootCanvasesOf(const World& world, std::vector<Canvas*>& out);
// The first live canvas of `world` in scene order, nested ones included; nullptr when none.
Canvas* FirstCanvasOf(const World& world);
// Whether `a` comes before `b` in a depth-first walk of the scene (parents before children).
bool SceneOrderBefore(const Transform& a, const Transform& b);

} // namespace engine::ui
