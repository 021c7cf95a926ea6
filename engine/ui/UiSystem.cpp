#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {
// Built on the first call, so it is ready whatever order static objects are constructed in.
std::vector<std::pair<const World*, UiSystem*>>& Services() {
    static std::vector<std::pair<const World*, UiSystem*>> services;
    return services;
}

// What a pointer can hit: a raycast-target image, a button, or a pointer handler.
bool IsRaycastTarget(const GameObject& o) {
    for (Component* c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) {
            // An image that is no raycast target does not settle the answer: a button or handler
            // further along the list still counts.
            if (image->raycastTarget) return true;
        } else if (dynamic_cast<Button*>(c) || dynamic_cast<IPointerHandler*>(c)) {
            return true;
        }
    }
    return false;
}

// The object that takes a press that hit `hit`: the nearest with a button or a pointer handler.
GameObject* PressTargetFor(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        // Tested before the components, so a button or handler on the canvas object itself takes
        // no press, and the climb does not pass into an outer canvas.
        if (o.GetComponent<Canvas>()) return nullptr;
        for (Component* c : o.components())
            if (c->isActiveAndEnabled() && (dynamic_cast<Button*>(c) || dynamic_cast<IPointerHandler*>(c)))
                return &o;
    }
    return nullptr;
}

// Leaves `interactable` to the callers, which treat a button that is enabled but not interactable
// differently from a missing one.
Button* LiveButton(GameObject& o) {
    Button* b = o.GetComponent<Button>();
    return b && b->isActiveAndEnabled() ? b : nullptr;
}
} // namespace

float CanvasScaleFor(const Canvas& canvas, vec2 window) {
    vec2 ref = canvas.referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || window.x <= 0 || window.y <= 0) return 1;
    if (canvas.screenMatchMode == ScreenMatchMode::ExpandTurned && (window.x > window.y) != (ref.x > ref.y))
        ref = {ref.y, ref.x};
    if (canvas.screenMatchMode == ScreenMatchMode::Expand ||
        canvas.screenMatchMode == ScreenMatchMode::ExpandTurned)
        return std::min(window.x / ref.x, window.y / ref.y);
    if (canvas.screenMatchMode == ScreenMatchMode::ShorterSide)
        return std::min(window.x, window.y) / std::min(ref.x, ref.y);
    if (canvas.screenMatchMode == ScreenMatchMode::Shrink)
        return std::max(window.x / ref.x, window.y / ref.y);
    float match = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(window.x / ref.x), logHeight = std::log2(window.y / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas* CanvasOf(const Component& widget) {
    if (Canvas* c = widget.GetComponentInParent<Canvas>()) return c;
    return Canvas::Main();
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, vec2 screenPixels, vec2& local) {
    Canvas* canvas = CanvasOf(rect);
    // Without a canvas the pixels serve as canvas units unchanged.
    vec2 canvasPoint = canvas ? canvas->ScreenToCanvas(screenPixels) : screenPixels;
    return rect.CanvasToLocalPoint(canvasPoint, local);
}

// --- Service --------------------------------------------------------------------------------------
UiSystem::UiSystem(World& world) : world_(world) {
    Services().emplace_back(&world, this);
    world.AddSystem(FramePhase::BeforeUpdate, this);
    world.AddSystem(FramePhase::Render, this);
}

UiSystem::~UiSystem() {
    // The world has to outlive this object, because it is still called here.
    world_.RemoveSystem(this);
    std::erase_if(Services(), [this](const auto& s) { return s.second == this; });
}

UiSystem* UiSystem::Of(const World& world) {
    // Searched from the back, so the service registered last for a world is the one found.
    for (auto it = Services().rbegin(); it != Services().rend(); ++it)
        if (it->first == &world) return it->second;
    return nullptr;
}

void UiSystem::Layout() {
    RootCanvasesOf(world_, canvases_);
    tree_.Layout(canvases_);
}

void UiSystem::RunPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::BeforeUpdate) {
        // Presses are matched against the shown widgets, so these are brought up to date before
        // any pointer event is handled.
        Layout();
        DispatchPointers();
    } else if (phase == FramePhase::Render) {
        // A canvas switched on during the frame draws from this frame; one switched off is gone.
        Layout();
        BuildDrawList(tree_, drawList_);
        gui::BeginFrame(); // this frame's drawing passes follow the drawing systems
    }
}

// --- Pointers -------------------------------------------------------------------------------------
GameObject* UiSystem::Raycast(vec2 screenPixels) const {
    // Topmost first: the last laid out that is still there, still shown and under the point.
    for (size_t i = tree_.shownCount(); i-- > 0;) {
        auto [rt, canvas] = tree_.shown(i);
        // The point is converted for each entry because every canvas has its own scale. The
        // handles and the hidden flag are tested again since they can change after the layout.
        if (!rt || !canvas || rt->hiddenBehindCamera || !rt->Contains(canvas->ScreenToCanvas(screenPixels)))
            continue;
        GameObject& o = rt->gameObject();
        // A widget that is no raycast target does not block: the search goes on to what lies
        // beneath it.
        if (o.activeInHierarchy() && IsRaycastTarget(o)) return &o;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverGameObject(int pointerId) const {
    auto* input = input::InputSystem::Of(world_);
    if (!input) return false;
    for (const input::Finger& f : input->pointers())
        if (f.id == pointerId && Raycast(f.currentTouch.screenPosition)) return true;
    return false;
}

bool UiSystem::IsPointerOverGameObject() const {
    auto* input = input::InputSystem::Of(world_);
    if (!input) return false;
    for (const input::Finger& f : input->pointers())
        if (Raycast(f.currentTouch.screenPosition)) return true;
    return false;
}

template <class Fn> void UiSystem::ForEachHandler(GameObject& o, Fn&& fn) {
    PlayersClick player; // whatever a handler does, the player's pointer did it
    // Listed first: a handler may add or remove components of its object as it hears the event.
    handlers_.clear();
    for (Component* c : o.components())
        if (auto* h = dynamic_cast<IPointerHandler*>(c); h && c->isActiveAndEnabled()) handlers_.push_back(h);
    for (IPointerHandler* h : handlers_) fn(*h);
}

// The pointer holds only until `presses_` next grows or is erased from.
UiSystem::Press* UiSystem::FindPress(int pointerId) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void UiSystem::Release(Press& press, vec2 position, bool canClick) {
    GameObject* target = press.target.Get();
    press.target = nullptr;
    if (!target || !target->activeInHierarchy()) return;
    PointerEvent e{position, press.pressPosition, press.pointerId};
    ForEachHandler(*target, [&](IPointerHandler& h) { h.OnPointerUp(e); });
    if (Button* button = target->GetComponent<Button>()) {
        button->pressed = false;
        // A click is a release over the same button it went down on.
        if (canClick && button->isActiveAndEnabled() && button->interactable &&
            PressTargetFor(Raycast(position)) == target) {
            PlayersClick player;
            button->Click();
        }
    }
}

void UiSystem::DispatchPointers() {
    auto* input = input::InputSystem::Of(world_);
    static const std::vector<input::Finger> kNone;
    // With no input service the list is empty, so no press is marked seen and the last loop ends
    // them all.
    const std::vector<input::Finger>& fingers = input ? input->pointers() : kNone;

    for (Press& p : presses_) p.seen = false;
    for (const input::Finger& f : fingers) {
        const input::Touch& touch = f.currentTouch;
        PointerEvent e{touch.screenPosition, touch.startScreenPosition, f.id};
        switch (touch.phase) {
        case input::TouchPhase::Began: {
            // A finger that begins again while its old press is still held ends that press first:
            // handlers hear the release, but no click follows.
            if (Press* old = FindPress(f.id)) Release(*old, touch.screenPosition, false);
            // Searched again because Release empties the press without removing it, so its slot is
            // reused.
            Press* press = FindPress(f.id);
            if (!press) press = &presses_.emplace_back();
            *press = Press{f.id, PressTargetFor(Raycast(touch.screenPosition)), touch.screenPosition, true};
            // A press that hit nothing is dropped at the end of this call, so a finger that goes
            // down on empty space and slides onto a button does not press it.
            if (GameObject* target = press->target.Get()) {
                ForEachHandler(*target, [&](IPointerHandler& h) { h.OnPointerDown(e); });
                if (Button* b = LiveButton(*target); b && b->interactable) b->pressed = true;
            }
            break;
        }
        case input::TouchPhase::Moved:
        case input::TouchPhase::Stationary:
            if (Press* press = FindPress(f.id)) {
                press->seen = true;
                GameObject* target = press->target.Get();
                if (!target || !target->activeInHierarchy()) break;
                // A still finger sends no drag, but the pressed look is worked out either way,
                // since the button may have moved from under it.
                if (touch.phase == input::TouchPhase::Moved)
                    ForEachHandler(*target, [&](IPointerHandler& h) { h.OnDrag(e); });
                // The pressed look shows while the finger is still on the button it went down on.
                if (Button* b = LiveButton(*target))
                    b->pressed = b->interactable && PressTargetFor(Raycast(touch.screenPosition)) == target;
            }
            break;
        case input::TouchPhase::Ended:
        case input::TouchPhase::Canceled:
            // A cancelled touch still sends OnPointerUp to the handlers; only the click is
            // withheld.
            if (Press* press = FindPress(f.id))
                Release(*press, touch.screenPosition, touch.phase == input::TouchPhase::Ended);
            break;
        case input::TouchPhase::None:
            break;
        }
    }
    // Presses whose finger vanished without lifting, or whose target went away, end without a click.
    for (Press& p : presses_) {
        GameObject* target = p.target.Get();
        if (!p.seen || !target || !target->activeInHierarchy()) {
            // Only the button's look is reset here; handlers get no OnPointerUp for a press that
            // ends this way.
            if (target)
                if (Button* b = target->GetComponent<Button>()) b->pressed = false;
            p.target = nullptr;
        }
    }
    // Erased after the loops, as removing entries earlier would shift the presses they are going
    // through.
    std::erase_if(presses_, [](const Press& p) { return !p.target; });
}

} // namespace engine::ui
