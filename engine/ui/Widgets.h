#pragma once
// Interface widgets as scene components: rectangles on a canvas, labels, images, sliders, buttons.
//
// A Canvas fixes a reference resolution (portrait 720 x 1280) and is scaled to the window. Each
// widget object carries a RectTransform: anchors (0..1 of the parent rectangle), a pivot, an
// anchored position and a size in canvas units (+Y up, origin bottom-left of the screen). Children
// draw over their parent and later siblings over earlier ones. These components hold data; the
// interface system (ui/UiSystem.h) lays them out, hit-tests pointers and hands them to the renderer.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine::ui {

enum class ImageShape : int32_t { Rectangle, RoundedRectangle, Circle, Ring, Heart, Star };

// A named picture for images: a shape, a colour and an optional symbol drawn inside it, so the
// game's icons need no bitmap files. Sprites are assets, registered by content.
class Sprite {
public:
    std::string name;
    ImageShape shape = ImageShape::Rectangle;
    Color color = Color::White();
    std::string glyph;
    vec2 pixelSize{64, 64}; // the picture's own size, for pointer overlays drawn at their natural size
};

// --- Layout ---------------------------------------------------------------------------------------
class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0, 0}; // pivot offset from the anchor point, canvas units
    vec2 sizeDelta{100, 100};    // size beyond the anchors' span, canvas units
    // Screen rectangle in canvas units as last laid out (min corner, size); the interface system
    // brings it up to date before pointer events and before drawing whenever this rectangle or one
    // above it changed. A switched-off widget keeps the one it had when last laid out.
    vec2 rectMin{0, 0};
    vec2 rectSize{0, 0};
    // Canvas units per local unit, the object scales of this rectangle and its parents multiplied
    // (a widget scaled to 0 shows nothing and takes no pointer), and the same for the parent alone.
    vec2 canvasScale{1, 1};
    vec2 parentScale{1, 1};
    // A world-anchored widget whose point is behind the camera is hidden without being deactivated.
    bool hiddenBehindCamera = false;
    // Widgets below this one that do not lie wholly inside its rectangle are not shown (nor hit):
    // the free play area keeps world-anchored widgets off the screen's controls this way.
    bool clipChildren = false;
    bool Contains(vec2 canvasPoint) const;
    vec2 PivotPoint() const { return rectMin + rectSize * pivot; } // canvas units
    // Places the pivot at a canvas point by changing anchoredPosition (for world-anchored widgets).
    // The laid-out rectangles below it move along at once, as their next layout would place them.
    void SetCanvasPosition(vec2 canvasPoint);
    // A canvas point in this rectangle's own units, measured from its pivot; false when the
    // rectangle is scaled to nothing.
    bool CanvasToLocalPoint(vec2 canvasPoint, vec2& local) const;
};

// How a canvas's reference resolution meets the window.
//  - MatchWidthOrHeight: by `matchWidthOrHeight`, 0 the width, 1 the height, between a blend.
//  - Expand: the whole reference rectangle always fits, whichever way the window is turned (an
//    upright phone keeps the full width and gains height; a landscape desktop window keeps the
//    full height and gains width).
//  - Shrink: the reference rectangle always covers the window.
//  - ShorterSide: the reference's shorter side spans the window's shorter side, whichever way the
//    window is turned: a phone turned on its side keeps the sizes of the upright phone (720 units
//    across its shorter side) and gains width, instead of shrinking everything to fit 1280 units
//    into its height. Lay the interface out in screen regions (ui/ScreenRegion.h) for it.
//  - ExpandTurned: Expand, with the reference rectangle turned to the window's way (720 x 1280
//    upright, 1280 x 720 on its side): a phone turned keeps the upright phone's sizes, as with
//    ShorterSide, and a squarish window still holds the whole turned rectangle. Widgets take their
//    turned places from LandscapeRect (ui/LandscapeRect.h).
enum class ScreenMatchMode : int32_t { MatchWidthOrHeight, Expand, Shrink, ShorterSide, ExpandTurned };

class Canvas : public Component {
public:
    ~Canvas() override;
    vec2 referenceResolution{720, 1280};
    int sortOrder = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // With MatchWidthOrHeight: 0 matches the width (the full 720 units always fit across), 1 the
    // height, between the two a logarithmic blend.
    float matchWidthOrHeight = 0;
    // Window pixels per canvas unit, set by the interface system from the window size each frame.
    float scale = 1;
    vec2 ScreenToCanvas(vec2 pixels) const { return scale > 0 ? pixels / scale : pixels; }
    vec2 CanvasToScreen(vec2 units) const { return units * scale; }
    static Canvas* Main(); // the first enabled canvas in scene order; the game has one screen canvas
    // A canvas is listed for the interface while it is live.
    void OnEnable() override;
    void OnDisable() override;
};

// --- Widgets --------------------------------------------------------------------------------------
enum class TextAnchor : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 36;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    void SetText(std::string value) { text = std::move(value); }
};

enum class FillMethod : int32_t { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    Sprite* sprite = nullptr;
    Color color = Color::White();
    ImageShape shape = ImageShape::Rectangle;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1; // 0..1 of the fill method
    bool raycastTarget = true;
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    Color fillColor{0.3f, 0.8f, 0.3f, 1};
    Color backColor{0, 0, 0, 0.5f};
    float value() const { return value_; }
    void value(float v); // clamped to the range
    float normalizedValue() const;

private:
    float value_ = 0;
};

class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    EventList onClick;
    bool pressed = false; // a pointer went down on it and has not come up
    void Click();         // what a completed press does: invokes onClick when interactable and enabled
};

// Told of every click that a button acts on, wherever it is: an interface's click sound. A listener
// adds itself and takes itself out before it goes.
class ButtonClickListener {
public:
    virtual ~ButtonClickListener() = default;
    virtual void OnButtonClicked(const Button& button) = 0;
};
void AddButtonClickListener(ButtonClickListener* listener); // once, however often added
void RemoveButtonClickListener(ButtonClickListener* listener);
// Whether the click being told is the player's: a pointer's press and release on the button, or a
// press by whoever stands in for the player (PlayersClick). Code that clicks a button for its own
// reasons (a retry pressing Play) makes no player's click.
bool ClickIsThePlayers();
// While one lives, clicks count as the player's: the pointer's, and a stand-in's (a recorded run
// pressing the buttons its player pressed).
class PlayersClick {
public:
    PlayersClick();
    ~PlayersClick();
    PlayersClick(const PlayersClick&) = delete;
    PlayersClick& operator=(const PlayersClick&) = delete;
};

// --- Pointer events -------------------------------------------------------------------------------
struct PointerEvent {
    vec2 position;      // window pixels, origin bottom-left
    vec2 pressPosition; // where this pointer went down
    int pointerId = 0;
};

// Components that want pointer events on their own rectangle implement this.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
};

} // namespace engine::ui

namespace engine {
template <> struct AssetTraits<ui::Sprite> { static constexpr const char* kKind = "Sprite"; };
} // namespace engine
