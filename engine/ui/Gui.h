#pragma once
// The immediate-mode drawing passes (OnDrawGui): textured quads under a drawing transform, in
// window pixels with the origin top-left (+Y down), as such passes are written. The interface
// service empties the list at the start of each drawing phase; the renderer draws it after the
// frame, over everything else.

#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine::ui::gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // top-left corner and size, pixels
};

struct Quad {
    vec2 corners[4]; // top-left, top-right, bottom-right, bottom-left, after the drawing transform
    const Sprite* sprite = nullptr;
};

// A text label (developer overlays); labels are not turned by the drawing transform.
struct Label {
    Rect rect;
    std::string text;
    int fontSize = 14;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft; // where the text sits inside `rect`
};

// --- Drawing transform ----------------------------------------------------------------------------
glm::mat3 matrix();
void matrix(const glm::mat3& m);
// Turns what is drawn next about `pivot` by `degrees`, clockwise on the screen.
void RotateAroundPivot(float degrees, vec2 pivot);

// --- Drawing --------------------------------------------------------------------------------------
void DrawTexture(const Rect& rect, const Sprite* sprite);
void DrawLabel(Label label);

// --- The frame's list -----------------------------------------------------------------------------
void BeginFrame(); // empties the list and resets the drawing transform
const std::vector<Quad>& Quads();
const std::vector<Label>& Labels();

} // namespace engine::ui::gui
