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
    vec2 pixels = vec2(screen.x, screen.y) + screenOffset;
    widget.SetCanvasPosition(canvas ? canvas->ScreenToCanvas(pixels) : pixels);
    return true;
}

} // namespace engine::ui
