/*
 * Keeps one process-wide list of raw canvas pointers and answers order questions about it. Joining
 * and leaving edit the list; the queries filter it by world and enabled state on each call, then
 * compare places in the scene tree. Nothing is owned here, so a canvas has to leave before it is
 * destroyed.
 */
#include "engine/ui/Canvases.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine::ui {

namespace {
// Every world's live canvases, in the order they switched on; a game has one or two.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

int RootPlace(const Transform& root) {
    const auto& roots = root.gameObject().world().roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &root.gameObject()) - roots.begin());
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return SceneOrderBefore(a->transform(), b->transform());
}
} // namespace

// Joining twice leaves one entry, so a canvas is never listed, and so drawn, twice.
void JoinCanvases(Canvas& canvas) {
    auto& live = Live();
    if (std::find(live.begin(), live.end(), &canvas) == live.end()) live.push_back(&canvas);
}

void LeaveCanvases(Canvas& canvas) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), &canvas), live.end());
}

bool SceneOrderBefore(const Transform& a, const Transform& b) {
    const Transform* x = &a;
    const Transform* y = &b;
    int dx = Depth(x), dy = Depth(y);
    // An ancestor is walked before everything below it.
    for (; dx > dy; --dx) x = x->parent();
    for (; dy > dx; --dy) y = y->parent();
    // Meeting at one node after the lift means that one is an ancestor of the other, and the
    // shallower wins; a transform compared with itself gives false.
    if (x == y) return Depth(&a) < Depth(&b);
    while (x->parent() != y->parent()) x = x->parent(), y = y->parent();
    // Equal depths make both reach a null parent together, so here they are either siblings or two
    // roots.
    if (x->parent()) return x->GetSiblingIndex() < y->GetSiblingIndex();
    return RootPlace(*x) < RootPlace(*y);
}

void RootCanvasesOf(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Live()) {
        if (&c->gameObject().world() != &world || !c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        // Insertion keeps the few canvases in drawing order without a sort buffer.
        auto at = std::find_if(out.begin(), out.end(), [c](const Canvas* o) { return DrawsBefore(c, o); });
        // With sortOrder 0 and 5 already in, a 3 goes before the 5; when nothing draws after it,
        // it is appended.
        out.insert(at, c);
    }
}

Canvas* FirstCanvasOf(const World& world) {
    Canvas* first = nullptr;
    for (Canvas* c : Live())
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled() &&
            (!first || SceneOrderBefore(c->transform(), first->transform())))
            first = c;
    return first;
}

} // namespace engine::ui
