#include "engine/ui/LandscapeRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

RectPlace RectPlace::Of(const RectTransform& rt) {
    return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}

void RectPlace::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = anchoredPosition;
    rt.sizeDelta = sizeDelta;
}

bool ScreenIsLandscape() {
    return Screen::width > Screen::height;
}

void LandscapeRect::Place() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const bool landscapeNow = ScreenIsLandscape();
    if (landscapeNow == turned_) return;
    if (landscapeNow) {
        upright_ = RectPlace::Of(*rt);
        landscape().ApplyTo(*rt);
    } else {
        upright_.ApplyTo(*rt);
    }
    turned_ = landscapeNow;
}

SKY_REGISTER_COMPONENT(LandscapeRect) {
    r.Field("anchorMin", &LandscapeRect::anchorMin);
    r.Field("anchorMax", &LandscapeRect::anchorMax);
    r.Field("pivot", &LandscapeRect::pivot);
    r.Field("anchoredPosition", &LandscapeRect::anchoredPosition);
    r.Field("sizeDelta", &LandscapeRect::sizeDelta);
}

} // namespace engine::ui
