#pragma once
// Rectangle layout: where anchors, pivot, anchored position, size and object scale put a widget on
// its canvas. Canvas units have +Y up and the origin at the bottom-left of the window.
//
// A child's anchors are fractions of its parent's rectangle; its size is the anchors' span plus
// sizeDelta; its pivot sits at the anchors' point chosen by the pivot, moved by anchoredPosition.
// An object scale scales the widget and everything under it about its pivot.

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// A laid-out rectangle as its children see it.
struct RectFrame {
    vec2 origin{0, 0}; // its pivot, canvas units
    vec2 size{0, 0};   // in its own units
    vec2 pivot{0, 0};
    vec2 scale{1, 1}; // canvas units per own unit
};

// The whole canvas: its window in canvas units, at the canvas's current scale.
RectFrame CanvasFrame(const Canvas& canvas);
// Lays out one widget under its parent's frame; returns the widget's own frame.
RectFrame LayoutRect(RectTransform& rect, const RectFrame& parent);
// Lays out every widget below `t` (objects without a rectangle pass their parent's frame through).
void LayoutChildren(Transform& t, const RectFrame& frame);
// The frame a widget is laid out under, from what is laid out above it now.
RectFrame ParentFrameOf(const RectTransform& rect);

} // namespace engine::ui
