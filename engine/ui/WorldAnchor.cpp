/*
 * Projects a 3D point through the main camera and lays a widget's pivot on it; a separate helper
 * measures how far a span must move to fit a range.
 */
#include "engine/ui/WorldAnchor.h"

#include "engine/graphics/Graphics.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool PlaceAtWorldPoint(RectTransform& widget, vec3 worldPoint, vec2 screenOffset) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    vec3 screen = camera->WorldToScreenPoint(worldPoint);
    widget.hiddenBehindCamera = screen.z <= 0;
    if (widget.hiddenBehindCamera) return false;
    Canvas* canvas = CanvasOf(widget);
    // The offset is in window pixels, so it is added before the conversion to canvas units.
    vec2 pixels = vec2(screen.x, screen.y) + screenOffset;
    widget.SetCanvasPosition(canvas ? canvas->ScreenToCanvas(pixels) : pixels);
    return true;
}

float ShiftInside(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return 0;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

} // namespace engine::ui
