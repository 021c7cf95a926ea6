#pragma once
// What the interface asks the renderer to paint, in order (later items over earlier ones), and the
// walk that produces it. Coordinates are window pixels, origin bottom-left, +Y up: a renderer that
// draws from the top flips them (top = window height - (min.y + size.y)).

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {
class World;
}

namespace engine::ui {

struct UiDrawItem {
    enum class Kind : uint8_t { Rect, Text };
    Kind kind = Kind::Rect;
    vec2 min{0, 0}; // window pixels
    vec2 size{0, 0};
    Color color = Color::White();
    // Rect
    ImageShape shape = ImageShape::Rectangle;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // Text: laid out inside the rectangle by its alignment
    std::string text;
    float fontSize = 0; // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

struct UiDrawList {
    UiDrawList(); // capacity for a busy battle's interface, reserved before play starts
    std::vector<UiDrawItem> items;
    void Clear() {
        Begin();
        End();
    }
    // Filling: Begin, Add per item, End. Items and their text keep their storage from frame to
    // frame, so a steady interface lists itself without touching the heap.
    void Begin() { used_ = 0; }
    UiDrawItem& Add(); // a fresh item at the end
    void End();

private:
    static constexpr size_t kTextReserve = 64; // characters reserved for every item's text
    static constexpr size_t kItemsRoom = 256;
    size_t used_ = 0;
    std::vector<UiDrawItem> spare_; // items beyond the last list, kept for their storage
};

class WidgetTree;

// Lists every visible widget of the world's canvases as last laid out.
void BuildDrawList(const World& world, UiDrawList& out);
// The same for these root canvases, in this order.
void BuildDrawList(const std::vector<Canvas*>& canvases, UiDrawList& out);
// The same for the widgets the interface's last layout showed.
void BuildDrawList(const WidgetTree& tree, UiDrawList& out);

} // namespace engine::ui
