#include "engine/ui/UiWalk.h"

#include <algorithm>

namespace engine::ui {

std::vector<Canvas*> RootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

} // namespace engine::ui
