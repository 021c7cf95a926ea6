/*
 * Creates battlefield widgets under one shared panel and moves them to projected world points.
 * Creation settles parent, sibling order and visibility but no position, so the caller must place
 * the widget separately and repeat that as its point moves.
 */
#include "game/hud/WorldWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldAnchor.h"
#include "game/canvas/MainCanvas.h"

engine::GameObject* CreateWorldWidget(const engine::TemplateRef& tmpl, bool shown) {
    if (!tmpl) return nullptr;
    engine::Transform* panel = nullptr;
    if (MainCanvas* canvas = MainCanvas::instance.Get()) panel = canvas->healthPanel.Get();
    engine::GameObject* widget = engine::Instantiate(*tmpl.ptr, panel);
    if (!widget) return nullptr;
    // Creating A and then B leaves the sibling order B, A.
    widget->transform().SetAsFirstSibling();
    widget->SetActive(shown);
    return widget;
}

void PlaceWorldWidget(engine::GameObject* widget, engine::vec3 worldPoint) {
    // A hidden bar (most of them, until their first hit) is placed the frame it is shown.
    if (!widget || !widget->activeSelf()) return;
    if (auto* rect = widget->GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, worldPoint);
}
