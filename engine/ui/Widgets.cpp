#include "engine/ui/Widgets.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// All four edges count as inside, so a point on the border shared by two touching rectangles is in
// both.
bool RectTransform::Contains(vec2 p) const {
    return p.x >= rectMin.x && p.y >= rectMin.y && p.x <= rectMin.x + rectSize.x &&
           p.y <= rectMin.y + rectSize.y;
}

void RectTransform::SetCanvasPosition(vec2 canvasPoint) {
    // Worked out from the parent as laid out now, so that a widget made this frame lands right.
    RectFrame parent = ParentFrameOf(*this);
    // From here to `reference`, positions are in the parent's units, measured from its pivot.
    vec2 parentMin = -parent.size * parent.pivot;
    vec2 anchorLo = parentMin + parent.size * anchorMin;
    vec2 anchorHi = parentMin + parent.size * anchorMax;
    vec2 reference = anchorLo + (anchorHi - anchorLo) * pivot;
    vec2 offset = canvasPoint - parent.origin;
    // Takes the parent's scale out, then the anchor reference. With a parent 200 wide, pivot 0.5,
    // scale 2 and both anchors at 1, the reference is 100; a point 300 from the origin gives 150 -
    // 100 = 50. An axis scaled to zero counts as offset 0 instead of dividing.
    anchoredPosition = vec2(parent.scale.x != 0 ? offset.x / parent.scale.x : 0,
                            parent.scale.y != 0 ? offset.y / parent.scale.y : 0) -
                       reference;
    LayoutChildren(transform(), LayoutRect(*this, parent));
}

bool RectTransform::CanvasToLocalPoint(vec2 canvasPoint, vec2& local) const {
    // On failure `local` is left untouched, so callers must check the result.
    if (canvasScale.x == 0 || canvasScale.y == 0) return false;
    local = (canvasPoint - PivotPoint()) / canvasScale;
    return true;
}

// Leaves here as well as in OnDisable, so LeaveCanvases must accept a canvas that has already
// left.
Canvas::~Canvas() {
    LeaveCanvases(*this);
}

// Null when no world is current, so callers must check.
Canvas* Canvas::Main() {
    return World::HasCurrent() ? FirstCanvasOf(World::Current()) : nullptr;
}

void Canvas::OnEnable() {
    JoinCanvases(*this);
}

void Canvas::OnDisable() {
    LeaveCanvases(*this);
}

// Clamps only at this moment: changing the limits later leaves the stored value as it is until the
// next call.
void Slider::value(float v) {
    value_ = v < minValue ? minValue : (v > maxValue ? maxValue : v);
}

// With limits 10 and 30, a value of 15 gives 0.25. An empty or reversed range gives 0, which
// avoids dividing by zero.
float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

namespace {
std::vector<ButtonClickListener*>& ClickListeners() {
    static std::vector<ButtonClickListener*> listeners;
    return listeners;
}
} // namespace

void AddButtonClickListener(ButtonClickListener* listener) {
    auto& all = ClickListeners();
    if (listener && std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

void RemoveButtonClickListener(ButtonClickListener* listener) {
    std::erase(ClickListeners(), listener);
}

namespace {
int playersClicks = 0; // PlayersClick scopes open
} // namespace

bool ClickIsThePlayers() {
    return playersClicks > 0;
}

PlayersClick::PlayersClick() {
    ++playersClicks;
}

PlayersClick::~PlayersClick() {
    --playersClicks;
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Told before the click acts: what it does may take a listener out (a scene reload).
    const auto& listeners = ClickListeners();
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnButtonClicked(*this);
    onClick.Invoke(&gameObject());
}

// Numbered row by row, three to a row: MiddleRight is 1 * 3 + 2 = 5.
SKY_REGISTER_ENUM_NAMED(TextAnchor, TextAnchor, "TextAnchor",
                        {{"UpperLeft", 0},
                         {"UpperCenter", 1},
                         {"UpperRight", 2},
                         {"MiddleLeft", 3},
                         {"MiddleCenter", 4},
                         {"MiddleRight", 5},
                         {"LowerLeft", 6},
                         {"LowerCenter", 7},
                         {"LowerRight", 8}});
SKY_REGISTER_ENUM_NAMED(FillMethod, FillMethod, "FillMethod",
                        {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
SKY_REGISTER_ENUM_NAMED(
    ImageShape, ImageShape, "ImageShape",
    {{"Rectangle", 0}, {"RoundedRectangle", 1}, {"Circle", 2}, {"Ring", 3}, {"Heart", 4}, {"Star", 5}});

SKY_REGISTER_COMPONENT(RectTransform) {
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("pivot", &RectTransform::pivot);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
    r.Field("clipChildren", &RectTransform::clipChildren);
}
SKY_REGISTER_ENUM_NAMED(
    ScreenMatchMode, ScreenMatchMode, "ScreenMatchMode",
    {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}, {"ShorterSide", 3}, {"ExpandTurned", 4}});

SKY_REGISTER_COMPONENT(Canvas) {
    r.Field("referenceResolution", &Canvas::referenceResolution);
    r.Field("sortOrder", &Canvas::sortOrder);
    r.Field("screenMatchMode", &Canvas::screenMatchMode);
    r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}
SKY_REGISTER_COMPONENT(Text) {
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("color", &Text::color);
    r.Field("alignment", &Text::alignment);
    r.Field("bold", &Text::bold);
}
SKY_REGISTER_COMPONENT(Image) {
    r.Field("sprite", &Image::sprite);
    r.Field("color", &Image::color);
    r.Field("shape", &Image::shape);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("raycastTarget", &Image::raycastTarget);
}
SKY_REGISTER_COMPONENT(Slider) {
    r.Field("minValue", &Slider::minValue);
    r.Field("maxValue", &Slider::maxValue);
    r.Field("fillColor", &Slider::fillColor);
    r.Field("backColor", &Slider::backColor);
}
SKY_REGISTER_COMPONENT(Button) {
    r.Field("interactable", &Button::interactable);
    r.Field("normalColor", &Button::normalColor);
    r.Field("pressedColor", &Button::pressedColor);
    r.Field("disabledColor", &Button::disabledColor);
    r.Field("onClick", &Button::onClick);
    r.Action("Click", &Button::Click);
}

} // namespace engine::ui
