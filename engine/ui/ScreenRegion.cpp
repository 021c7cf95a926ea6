#include "engine/ui/ScreenRegion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

RegionRect SafeArea(vec2 canvasSize, float scale) {
    float s = scale > 0 ? scale : 1;
    vec2 lo{static_cast<float>(std::max(Screen::safeLeft, 0)) / s,
            static_cast<float>(std::max(Screen::safeBottom, 0)) / s};
    vec2 hi = canvasSize - vec2(static_cast<float>(std::max(Screen::safeRight, 0)) / s,
                                static_cast<float>(std::max(Screen::safeTop, 0)) / s);
    return {lo, glm::max(lo, hi)};
}

RegionRect RegionIn(ScreenRegionKind kind, const RegionRect& safe, const ScreenRegionSizes& sizes) {
    const vec2 size = safe.max - safe.min;
    const bool landscape = size.x > size.y;
    const float top = std::min(landscape ? sizes.landscapeTopBar : sizes.topBar, size.y);
    const float side = std::min(landscape ? sizes.landscapeSideColumn : sizes.sideColumn, size.x);
    const float bottom =
        std::min(landscape ? sizes.landscapeBottomControls : sizes.bottomControls, size.y - top);
    const float topEdge = safe.max.y - top;
    switch (kind) {
    case ScreenRegionKind::Panels:
        return safe;
    case ScreenRegionKind::TopBar:
        return {{safe.min.x, topEdge}, safe.max};
    case ScreenRegionKind::SideColumn:
        return {{safe.min.x, safe.min.y + bottom}, {safe.min.x + side, topEdge}};
    case ScreenRegionKind::BottomControls:
        return {safe.min, {safe.max.x, safe.min.y + bottom}};
    case ScreenRegionKind::FreeArea:
        if (landscape) {
            float corner = std::min(sizes.landscapeCorner, (size.x - side) / 2);
            float left = std::min(sizes.landscapeLeftCorner, (size.x - side) / 2);
            return {{safe.min.x + std::max(side, left), safe.min.y}, {safe.max.x - corner, topEdge}};
        }
        return {{safe.min.x + side, safe.min.y + bottom}, {safe.max.x, topEdge}};
    }
    return safe;
}

void ScreenRegion::Place() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    vec2 window{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    float scale = CanvasScaleFor(*canvas, window);
    vec2 canvasSize = scale > 0 ? window / scale : window;
    rect_ = RegionIn(region, SafeArea(canvasSize, scale), sizes);
    // Anchored to the canvas's corners by fractions, so the layout needs no more than the anchors.
    vec2 lo = canvasSize.x > 0 && canvasSize.y > 0 ? rect_.min / canvasSize : vec2(0);
    vec2 hi = canvasSize.x > 0 && canvasSize.y > 0 ? rect_.max / canvasSize : vec2(1);
    if (rt->anchorMin != lo || rt->anchorMax != hi || rt->sizeDelta != vec2(0) ||
        rt->anchoredPosition != vec2(0)) {
        rt->anchorMin = lo;
        rt->anchorMax = hi;
        rt->sizeDelta = vec2(0);
        rt->anchoredPosition = vec2(0);
        rt->pivot = vec2(0.5f);
    }
    if (region == ScreenRegionKind::FreeArea) rt->clipChildren = true;
}

SKY_REGISTER_ENUM_NAMED(
    ScreenRegionKind, ScreenRegionKind, "ScreenRegionKind",
    {{"Panels", 0}, {"TopBar", 1}, {"SideColumn", 2}, {"BottomControls", 3}, {"FreeArea", 4}});

SKY_REGISTER_RECORD(ScreenRegionSizes) {
    r.Field("topBar", &ScreenRegionSizes::topBar);
    r.Field("sideColumn", &ScreenRegionSizes::sideColumn);
    r.Field("bottomControls", &ScreenRegionSizes::bottomControls);
    r.Field("landscapeTopBar", &ScreenRegionSizes::landscapeTopBar);
    r.Field("landscapeSideColumn", &ScreenRegionSizes::landscapeSideColumn);
    r.Field("landscapeBottomControls", &ScreenRegionSizes::landscapeBottomControls);
    r.Field("landscapeCorner", &ScreenRegionSizes::landscapeCorner);
    r.Field("landscapeLeftCorner", &ScreenRegionSizes::landscapeLeftCorner);
}

SKY_REGISTER_COMPONENT(ScreenRegion) {
    r.Field("region", &ScreenRegion::region);
    r.Field("sizes", &ScreenRegion::sizes);
}

} // namespace engine::ui
