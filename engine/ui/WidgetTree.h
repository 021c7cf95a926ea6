#pragma once
// The interface's standing copy of its canvas trees: every object under the root canvases in
// drawing order, with the widget parts it carries and the inputs its rectangle was last laid out
// from. Each layout walks the trees and lays out again only the rectangles whose anchors, pivot,
// position, size, object scale, parent or parent rectangle moved since the last one (the window
// size reaches them through the canvas rectangle); everything else keeps its rectangle. The walk
// also lists the widgets shown this frame, which pointer hits and the draw list read.
//
// Switched-off widgets (most of a battle's health bars and the screens not showing) are passed
// over while nothing above them moves: such a widget keeps the rectangle it had when last laid
// out and is laid out again by the first layout after it is switched back on.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

class WidgetTree {
public:
    // A shown widget: active, not hidden behind the camera (nor under one that is), with an area.
    struct Shown {
        RectTransform* rect = nullptr; // nullptr once destroyed
        Canvas* canvas = nullptr;      // its root canvas; nullptr once destroyed
    };

    // --- Layout -----------------------------------------------------------------------------------
    // Lays out these root canvases (drawing order) at the window size in engine::Screen.
    void Layout(const std::vector<Canvas*>& canvases);

    // --- The shown widgets, drawing order, as of the last layout --------------------------------
    size_t shownCount() const { return shownCount_; }
    Shown shown(size_t i) const {
        const ShownEntry& e = shown_[i];
        return {e.rect.Get(), canvases_[e.canvas].Get()};
    }
    // Its parts, looked up when the object was last seen to change; nullptr when absent or gone.
    const Image* imageOf(size_t i) const { return node(i).image.Get(); }
    const Text* textOf(size_t i) const { return node(i).text.Get(); }
    const Slider* sliderOf(size_t i) const { return node(i).slider.Get(); }
    const Button* buttonOf(size_t i) const { return node(i).button.Get(); }

private:
    // What a rectangle is laid out from, besides its parent's frame.
    struct Inputs {
        vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
    };
    struct Node {
        Ref<GameObject> object;
        const GameObject* parent = nullptr; // the object it sat under when last seen
        // Its component count and last component then: a component added goes to the end.
        size_t components = 0;
        const Component* lastComponent = nullptr;
        uint8_t had = 0; // which parts it carried then (kHas* bits), to notice one destroyed
        Ref<RectTransform> rect;
        Ref<Image> image;
        Ref<Text> text;
        Ref<Slider> slider;
        Ref<Button> button;
        Inputs inputs{};
        RectFrame own; // the frame its children are laid out under
        uint32_t canvas = 0;
        uint32_t size = 1; // nodes in its subtree, itself included, when last walked
    };
    enum : uint8_t { kHasRect = 1, kHasImage = 2, kHasText = 4, kHasSlider = 8, kHasButton = 16 };
    struct Walk {
        const GameObject* parent;
        RectFrame frame;
        bool frameMoved;
        bool visible;
        uint32_t canvas;
        bool clipped = false; // a rectangle above keeps what is below it inside clipMin..clipMax
        vec2 clipMin{0, 0}, clipMax{0, 0};
    };

    // Pointer hits read these alone, so each holds its own handle to the rectangle; from one frame
    // to the next the same widgets fill the same places and the handles stay as they are.
    struct ShownEntry {
        Ref<RectTransform> rect;
        uint32_t node = 0;
        uint32_t canvas = 0;
    };

    const Node& node(size_t shownIndex) const { return nodes_[shown_[shownIndex].node]; }
    void Show(uint32_t node, RectTransform* rect, uint32_t canvas);
    void Visit(Transform& t, const Walk& above);
    void VisitCanvas(Canvas& canvas, uint32_t index);
    // The node kept for `object` at the walk's place, or a new one; `fresh` when new.
    Node& Take(GameObject& object, bool& fresh);
    // Keeps the nodes below the node just taken as they are, without walking them.
    void KeepSubtree(const Node& n);
    static void LookUpParts(Node& n, GameObject& object);
    static bool PartsChanged(const Node& n, const GameObject& object);

    std::vector<Node> nodes_;       // this layout's walk order
    std::vector<Node> earlier_;     // the rest of the last walk, once the trees changed shape
    size_t write_ = 0;              // nodes placed by this layout so far
    size_t read_ = 0;               // how far into earlier_ the walk has matched
    bool takenFromEarlier_ = false; // the node just taken came from earlier_[read_ - 1]
    bool reshaped_ = false;         // the walk left nodes_ behind and reads earlier_ instead
    std::vector<ShownEntry> shown_; // the first shownCount_ are this layout's
    size_t shownCount_ = 0;
    std::vector<Ref<Canvas>> canvases_;
};

} // namespace engine::ui
