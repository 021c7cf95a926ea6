#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/UiWalk.h"

namespace engine::ui {

namespace {
Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A button tints the image on its own object: pressed while held, greyed when not interactable.
Color ButtonTint(const GameObject& o) {
    const Button* b = o.GetComponent<Button>();
    if (!b || !b->isActiveAndEnabled()) return Color::White();
    if (!b->interactable) return b->disabledColor;
    return b->pressed ? b->pressedColor : b->normalColor;
}

UiDrawItem RectItem(const Canvas& canvas, const RectTransform& rt, Color color) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Rect;
    item.min = canvas.CanvasToScreen(rt.rectMin);
    item.size = canvas.CanvasToScreen(rt.rectSize);
    item.color = color;
    return item;
}
} // namespace

void BuildDrawList(const World& world, UiDrawList& out) {
    BuildDrawList(RootCanvases(world), out);
}

void BuildDrawList(const std::vector<Canvas*>& canvases, UiDrawList& out) {
    out.Clear();
    ForEachWidget(canvases, [&](Canvas& canvas, GameObject& o, RectTransform& rt) {
        if (rt.rectSize.x <= 0 || rt.rectSize.y <= 0) return;
        if (const Slider* slider = o.GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
            out.items.push_back(RectItem(canvas, rt, slider->backColor));
            UiDrawItem fill = RectItem(canvas, rt, slider->fillColor);
            fill.fillMethod = FillMethod::Horizontal;
            fill.fillAmount = slider->normalizedValue();
            out.items.push_back(fill);
        }
        if (const Image* image = o.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
            Color color = Tint(image->color, ButtonTint(o));
            const Sprite* sprite = image->sprite;
            if (sprite) color = Tint(color, sprite->color);
            UiDrawItem item = RectItem(canvas, rt, color);
            item.shape = sprite ? sprite->shape : image->shape;
            item.fillMethod = image->fillMethod;
            item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            if (color.a > 0) out.items.push_back(item);
            if (sprite && !sprite->glyph.empty()) {
                // The sprite's symbol sits in the middle of its shape, in the image's colour alpha.
                UiDrawItem glyph = RectItem(canvas, rt, {1, 1, 1, color.a});
                glyph.kind = UiDrawItem::Kind::Text;
                glyph.text = sprite->glyph;
                glyph.fontSize = 0.6f * std::min(item.size.x, item.size.y);
                glyph.bold = true;
                out.items.push_back(glyph);
            }
        }
        if (const Text* text = o.GetComponent<Text>();
            text && text->isActiveAndEnabled() && !text->text.empty()) {
            UiDrawItem item = RectItem(canvas, rt, text->color);
            item.kind = UiDrawItem::Kind::Text;
            item.text = text->text;
            item.fontSize = text->fontSize * canvas.scale * std::abs(rt.canvasScale.y);
            item.alignment = text->alignment;
            item.bold = text->bold;
            if (text->color.a > 0) out.items.push_back(item);
        }
    });
}

} // namespace engine::ui
