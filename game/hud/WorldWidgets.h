#pragma once
// World-anchored widgets of the battlefield (health bars, bunker lines): created under the main
// canvas's health panel as its first child, so that bars made later draw over them, and kept over
// their owner on screen late in every frame.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

// --- Creating ---------------------------------------------------------------------------------------
// A new widget from `tmpl` under the health panel (the scene root when there is no canvas), shown or
// hidden; nullptr without a template.
engine::GameObject* CreateWorldWidget(const engine::TemplateRef& tmpl, bool shown);

// The component T of a new widget, or nullptr (the widget, if any, is still created).
template <class T> T* CreateWorldWidgetOf(const engine::TemplateRef& tmpl, bool shown) {
    engine::GameObject* widget = CreateWorldWidget(tmpl, shown);
    return widget ? widget->GetComponent<T>() : nullptr;
}

// --- Placing ----------------------------------------------------------------------------------------
// Puts the widget at the main camera's screen point of `worldPoint`; skipped without a widget and
// while it is hidden (a bar shown by a hit is placed later in that same frame).
void PlaceWorldWidget(engine::GameObject* widget, engine::vec3 worldPoint);
