#pragma once
// The screen's layers, laid out once for every widget: a top bar across the top, a side column down
// the left edge under it, the bottom controls along the bottom, and the free play area that is
// left, all inside the screen's safe area (its notches, rounded corners and system bars left out).
// Their sizes are in canvas units, so they follow the canvas's scale (with ShorterSide, the
// screen's shorter side); a landscape screen has sizes of its own: a lower top bar, and the bottom
// controls in the bottom corners, leaving the free area the middle of the wide screen.
//
// A ScreenRegion on a widget directly under a canvas makes that widget the region: its rectangle
// follows the region at every screen size, and the widgets placed in it anchor to it. The free
// area clips what it holds (RectTransform::clipChildren), so world-anchored widgets (health bars,
// tags, coins, pointers) put in it never cover a control. Panels go in the Panels region, the whole
// safe area, above everything else.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class ScreenRegionKind : int32_t { Panels, TopBar, SideColumn, BottomControls, FreeArea };

// The regions' sizes, canvas units.
struct ScreenRegionSizes {
    float topBar = 184;
    float sideColumn = 124;
    float bottomControls = 400;
    float landscapeTopBar = 130;
    float landscapeSideColumn = 124;
    float landscapeBottomControls = 300; // the bottom corners' height
    float landscapeCorner = 380;         // the bottom right corner's width
    float landscapeLeftCorner = 380;     // the bottom left corner's (0: the side column goes down)
};

struct RegionRect {
    vec2 min{0, 0}, max{0, 0}; // canvas units, origin bottom left
    bool Contains(const RegionRect& r) const {
        return r.min.x >= min.x && r.min.y >= min.y && r.max.x <= max.x && r.max.y <= max.y;
    }
    bool Overlaps(const RegionRect& r) const {
        return r.min.x < max.x && min.x < r.max.x && r.min.y < max.y && min.y < r.max.y;
    }
};

// The screen's safe area in canvas units, for a canvas of `canvasSize` units at `scale` pixels per
// unit, with the platform's insets (engine::Screen::safe*) in pixels.
RegionRect SafeArea(vec2 canvasSize, float scale);
// Where a region lies in a safe area. A landscape screen (wider than tall) takes the landscape sizes.
// The bottom controls of a landscape screen are its two bottom corners; the rectangle given is the
// band they share, and the free area stops above them only beside the corners (it is the band
// between them, under the top bar and right of the side column, to the bottom). A left corner of
// 0 leaves the side column the left edge down to the bottom.
RegionRect RegionIn(ScreenRegionKind kind, const RegionRect& safe, const ScreenRegionSizes& sizes);

class ScreenRegion : public Component {
public:
    ScreenRegionKind region = ScreenRegionKind::FreeArea;
    ScreenRegionSizes sizes;

    // Puts the widget's rectangle on its region for the current screen; called every frame before
    // the interface is laid out, and at once when the widget comes on.
    void Place();
    RegionRect rect() const { return rect_; } // as last placed, canvas units

    void OnEnable() override { Place(); }
    void OnUpdate() override { Place(); }
    void OnLateUpdate() override { Place(); }

private:
    RegionRect rect_;
};

} // namespace engine::ui
