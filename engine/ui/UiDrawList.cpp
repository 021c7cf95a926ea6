/*
 * Turns shown widgets into a flat list of draw items, in the order the widgets are visited. The
 * world and canvas forms of BuildDrawList walk the scene, while the tree form reads its widgets by
 * index; both pass them to AddWidget between Begin and End. Items and their text buffers live on
 * between builds: Add reuses an item, takes a spare or makes a new one, and End puts the unused
 * ones among the spares.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/UiWalk.h"
#include "engine/ui/WidgetTree.h"

namespace engine::ui {

namespace {
Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A button tints the image on its own object: pressed while held, greyed when not interactable.
Color ButtonTint(const Button* b) {
    if (!b || !b->isActiveAndEnabled()) return Color::White();
    if (!b->interactable) return b->disabledColor;
    return b->pressed ? b->pressedColor : b->normalColor;
}

// The reference points into the list's vector, which the next Add may move, so finish one item
// before asking for another.
UiDrawItem& RectItem(UiDrawList& out, const Canvas& canvas, const RectTransform& rt, Color color) {
    UiDrawItem& item = out.Add();
    item.kind = UiDrawItem::Kind::Rect;
    item.min = canvas.CanvasToScreen(rt.rectMin);
    item.size = canvas.CanvasToScreen(rt.rectSize);
    item.color = color;
    return item;
}

// What one shown widget paints: a slider's back and fill, an image and its sprite's symbol, a label.
void AddWidget(UiDrawList& out, const Canvas& canvas, const RectTransform& rt, const Image* image,
               const Text* text, const Slider* slider, const Button* button) {
    if (rt.rectSize.x <= 0 || rt.rectSize.y <= 0) return;
    if (slider && slider->isActiveAndEnabled()) {
        RectItem(out, canvas, rt, slider->backColor);
        // The fill is a second item over the full rectangle; fillAmount alone says how much of it
        // is painted.
        UiDrawItem& fill = RectItem(out, canvas, rt, slider->fillColor);
        fill.fillMethod = FillMethod::Horizontal;
        fill.fillAmount = slider->normalizedValue();
    }
    if (image && image->isActiveAndEnabled()) {
        Color color = Tint(image->color, ButtonTint(button));
        const Sprite* sprite = image->sprite;
        if (sprite) color = Tint(color, sprite->color);
        vec2 size = canvas.CanvasToScreen(rt.rectSize);
        if (color.a > 0) {
            UiDrawItem& item = RectItem(out, canvas, rt, color);
            item.shape = sprite ? sprite->shape : image->shape;
            item.fillMethod = image->fillMethod;
            item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
        }
        if (sprite && !sprite->glyph.empty()) {
            // The sprite's symbol sits in the middle of its shape, in the image's colour alpha.
            UiDrawItem& glyph = RectItem(out, canvas, rt, {1, 1, 1, color.a});
            glyph.kind = UiDrawItem::Kind::Text;
            glyph.text = sprite->glyph;
            // Sized by the shorter side: a shape of 100 by 50 pixels gets a symbol of 30.
            glyph.fontSize = 0.6f * std::min(size.x, size.y);
            glyph.bold = true;
        }
    }
    if (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0) {
        UiDrawItem& item = RectItem(out, canvas, rt, text->color);
        item.kind = UiDrawItem::Kind::Text;
        item.text = text->text;
        // Text follows both the canvas scale and the widget's vertical scale: 20 at 1.5 and 2
        // gives 60. The absolute value keeps the size positive on mirrored widgets.
        item.fontSize = text->fontSize * canvas.scale * std::abs(rt.canvasScale.y);
        item.alignment = text->alignment;
        item.bold = text->bold;
    }
}
} // namespace

UiDrawList::UiDrawList() {
    items.reserve(kItemsRoom);
    spare_.resize(kItemsRoom);
    for (UiDrawItem& item : spare_) item.text.reserve(kTextReserve);
}

UiDrawItem& UiDrawList::Add() {
    if (used_ == items.size()) {
        if (spare_.empty()) {
            ++used_;
            UiDrawItem& item = items.emplace_back();
            item.text.reserve(kTextReserve); // a HUD line, so that texts moving between items fit
            return item;
        }
        items.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    UiDrawItem& item = items[used_++];
    // The string is moved out before the reset and put back empty, since assigning a fresh item
    // over it could lose the reserved buffer.
    std::string text = std::move(item.text);
    item = UiDrawItem{};
    text.clear();
    item.text = std::move(text);
    return item;
}

void UiDrawList::End() {
    spare_.reserve(items.capacity()); // never more spares than items ever made
    // When one build made 10 items and the next only 7, the last 3 go to the spares with their
    // text buffers, and items is left holding exactly what is to be drawn.
    for (size_t i = used_; i < items.size(); ++i) spare_.push_back(std::move(items[i]));
    items.resize(used_);
}

void BuildDrawList(const World& world, UiDrawList& out) {
    BuildDrawList(RootCanvases(world), out);
}

void BuildDrawList(const std::vector<Canvas*>& canvases, UiDrawList& out) {
    out.Begin();
    ForEachWidget(canvases, [&](Canvas& canvas, GameObject& o, RectTransform& rt) {
        // A widget rarely has all four parts; AddWidget tests each pointer, and a null button
        // tints white.
        AddWidget(out, canvas, rt, o.GetComponent<Image>(), o.GetComponent<Text>(), o.GetComponent<Slider>(),
                  o.GetComponent<Button>());
    });
    out.End();
}

void BuildDrawList(const WidgetTree& tree, UiDrawList& out) {
    out.Begin();
    // One index selects the rectangle, its canvas and its parts alike, so no component lookup is
    // made here. An entry with a null rectangle or canvas is skipped.
    for (size_t i = 0; i < tree.shownCount(); ++i) {
        auto [rt, canvas] = tree.shown(i);
        if (rt && canvas)
            AddWidget(out, *canvas, *rt, tree.imageOf(i), tree.textOf(i), tree.sliderOf(i), tree.buttonOf(i));
    }
    out.End();
}

} // namespace engine::ui
