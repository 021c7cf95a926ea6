#pragma once
// World-anchored widgets (health bars, line markers, prompts): a widget kept over a point of the
// 3D scene, at the main camera's screen projection of that point. Placed late in the frame, after
// everything has moved; a point behind the camera hides the widget (without deactivating it, so
// its routines and animations keep running) until it comes back in front.

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

// Puts the widget's pivot at the main camera's projection of `worldPoint`, moved by `screenOffset`
// window pixels. Returns whether the widget is shown; false (and left in place) with no camera.
bool PlaceAtWorldPoint(RectTransform& widget, vec3 worldPoint, vec2 screenOffset = {0, 0});

// How far to move the span lo..hi along one axis so that it lies within min..max (a widget kept
// whole on the screen): 0 when it already does, or when it is longer than the room.
float ShiftInside(float lo, float hi, float min, float max);

} // namespace engine::ui
