/*
 * Turns anchors into rectangles from the top down: a widget's frame is derived from its parent's
 * and handed on to its children. LayoutRect also writes the result into the RectTransform, and
 * ParentFrameOf rebuilds a frame from those stored values, so the ancestors have to be laid out
 * first.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine::ui {

RectFrame CanvasFrame(const Canvas& canvas) {
    vec2 window{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    return {vec2(0, 0), canvas.ScreenToCanvas(window), vec2(0, 0), vec2(1, 1)};
}

RectFrame LayoutRect(RectTransform& rt, const RectFrame& parent) {
    // Measured from the parent's pivot in the parent's own units. A parent 200 wide with pivot 0.5
    // starts at -100; anchors 0 to 1 with sizeDelta -20 then give a width of 180.
    vec2 parentMin = -parent.size * parent.pivot;
    vec2 anchorLo = parentMin + parent.size * rt.anchorMin;
    vec2 anchorHi = parentMin + parent.size * rt.anchorMax;
    vec2 size = anchorHi - anchorLo + rt.sizeDelta;
    vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * rt.pivot + rt.anchoredPosition;
    vec3 s = rt.transform().localScale();
    RectFrame own{parent.origin + parent.scale * pivotInParent, size, rt.pivot,
                  parent.scale * vec2(s.x, s.y)};
    rt.parentScale = parent.scale;
    rt.canvasScale = own.scale;
    rt.rectSize = glm::abs(own.scale) * size; // mirrored widgets are laid out unmirrored
    rt.rectMin = own.origin - rt.rectSize * rt.pivot;
    return own;
}

void LayoutChildren(Transform& t, const RectFrame& frame) {
    for (Transform* child : t.children()) {
        RectFrame own = frame;
        if (RectTransform* rt = child->gameObject().GetComponent<RectTransform>())
            own = LayoutRect(*rt, frame);
        LayoutChildren(*child, own);
    }
}

RectFrame ParentFrameOf(const RectTransform& rect) {
    for (Transform* t = rect.transform().parent(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (Canvas* canvas = o.GetComponent<Canvas>()) return CanvasFrame(*canvas);
        if (RectTransform* rt = o.GetComponent<RectTransform>()) {
            // rectSize is stored scaled and positive, so dividing by the absolute scale gives own
            // units back: 300 at -1.5 is 200. A zero scale gives size 0 instead of a division by
            // zero.
            vec2 scale = rt->canvasScale;
            vec2 size{scale.x != 0 ? rt->rectSize.x / std::abs(scale.x) : 0,
                      scale.y != 0 ? rt->rectSize.y / std::abs(scale.y) : 0};
            return {rt->PivotPoint(), size, rt->pivot, scale};
        }
    }
    return {};
}

} // namespace engine::ui
