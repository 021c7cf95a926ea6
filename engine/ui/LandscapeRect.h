#pragma once
// Where a widget sits when the screen is wider than tall. The widget's RectTransform holds its
// upright place; this holds the turned one (anchors, pivot, position and size, as a RectTransform
// has them). When the screen turns to landscape the widget takes this place, and when it turns
// back upright it takes again the place it had before, so a phone turned either way gets a layout
// made for it instead of the upright one squeezed into the height.
//
// Checked every frame before the interface is laid out and at once when the widget comes on, so a
// panel opened after the turn opens in its landscape place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

// The five values that place a rectangle in its parent.
struct RectPlace {
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0, 0};
    vec2 sizeDelta{100, 100};
    bool operator==(const RectPlace&) const = default;
    static RectPlace Of(const RectTransform& rt);
    void ApplyTo(RectTransform& rt) const;
};

// Whether the window is wider than tall.
bool ScreenIsLandscape();

class LandscapeRect : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0, 0};
    vec2 sizeDelta{100, 100};

    RectPlace landscape() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    // Puts the widget in its landscape place or back in its upright one, as the screen is now.
    void Place();
    bool placedLandscape() const { return turned_; }

    void OnEnable() override { Place(); }
    void OnUpdate() override { Place(); }
    void OnLateUpdate() override { Place(); }

private:
    bool turned_ = false; // the landscape place is on the widget
    RectPlace upright_;   // the place it had before it turned
};

} // namespace engine::ui
