#pragma once
// The interface service of one world: lays out every canvas, turns fingers and the mouse into
// pointer presses, drags, releases and button clicks, and lists what the renderer draws.
//
// Layout runs at the start of the interface phase (before pointer events) and again in the drawing
// phase (so widgets placed late in the frame draw where they were put); each lays out again only
// what moved (ui/WidgetTree.h), over the canvases live at that moment. Draw order is the walk
// order: canvases by sortOrder, then each tree depth first, parents before children, earlier
// siblings before later ones. The last drawn element under a pointer is the one it hits.
//
//     engine::ui::UiSystem ui(world);  // registers itself for the interface and drawing phases

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/WidgetTree.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    static UiSystem* Of(const World& world); // nullptr when that world has no interface service

    // --- Layout -----------------------------------------------------------------------------------
    void Layout(); // every canvas at the current window size (engine::Screen)

    // --- Pointers ---------------------------------------------------------------------------------
    // The object a pointer at that window position hits, or nullptr.
    GameObject* Raycast(vec2 screenPixels) const;
    // Whether that pointer (a finger id; the mouse is finger 0) is over an interface element now.
    bool IsPointerOverGameObject(int pointerId) const;
    // Whether any pointer on the screen is over an interface element now.
    bool IsPointerOverGameObject() const;

    // --- Drawing ----------------------------------------------------------------------------------
    // What the last drawing phase listed.
    const UiDrawList& drawList() const { return drawList_; }

    void RunPhase(FramePhase phase, World& world) override;

private:
    struct Press {
        int pointerId = 0;
        Ref<GameObject> target;
        vec2 pressPosition{0, 0};
        bool seen = false;
    };
    void DispatchPointers();
    Press* FindPress(int pointerId);
    void Release(Press& press, vec2 position, bool canClick);
    template <class Fn> void ForEachHandler(GameObject& o, Fn&& fn);

    World& world_;
    std::vector<Canvas*> canvases_; // the root canvases of the last layout, drawing order
    WidgetTree tree_;               // what the last layout placed and showed
    std::vector<Press> presses_;
    std::vector<IPointerHandler*> handlers_; // one object's, while they hear an event
    UiDrawList drawList_;
};

// --- Helpers --------------------------------------------------------------------------------------
// The canvas a widget belongs to: its nearest canvas above, else the main one.
Canvas* CanvasOf(const Component& widget);
// Window pixels to a point in the rectangle's own units, measured from its pivot.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, vec2 screenPixels, vec2& local);
// The canvas scale for a window of that size: window pixels per canvas unit.
float CanvasScaleFor(const Canvas& canvas, vec2 windowPixels);

} // namespace engine::ui
