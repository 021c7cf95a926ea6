/*
 * Returns the root canvases in a new vector, filled by RootCanvasesOf.
 */
#include "engine/ui/UiWalk.h"

#include "engine/ui/Canvases.h"

namespace engine::ui {

std::vector<Canvas*> RootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    RootCanvasesOf(world, roots);
    return roots;
}

} // namespace engine::ui
