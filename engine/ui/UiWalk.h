#pragma once
// The drawing order, walked straight over the scene: the root canvases by sortOrder (ties in scene
// order), then each canvas tree depth first, parents before children, siblings in order. Inactive
// objects and widgets hidden behind the camera are skipped with everything under them. The
// interface service keeps its own copy of this walk (ui/WidgetTree.h); this one serves one-off
// lists such as BuildDrawList(world).

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

// Live canvases that have no canvas above them, in drawing order.
std::vector<Canvas*> RootCanvases(const World& world);

template <class Fn> void WalkWidgets(Canvas& canvas, GameObject& object, Fn& fn) {
    if (!object.activeInHierarchy()) return;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        if (rt->hiddenBehindCamera) return;
        fn(canvas, object, *rt);
    }
    for (Transform* child : object.transform().children()) WalkWidgets(canvas, child->gameObject(), fn);
}

// fn(Canvas&, GameObject&, RectTransform&) for every visible widget of these canvases in drawing order.
template <class Fn> void ForEachWidget(const std::vector<Canvas*>& canvases, Fn&& fn) {
    for (Canvas* canvas : canvases)
        for (Transform* child : canvas->transform().children()) WalkWidgets(*canvas, child->gameObject(), fn);
}

} // namespace engine::ui
