#include "engine/ui/WidgetTree.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// How far past a change in the trees' shape the walk looks for the objects it knew: a removed
// subtree up to this size costs nothing more than its own nodes.
constexpr size_t kLookAhead = 64;

template <class T> bool SameBits(const T& a, const T& b) {
    // Floats only, no padding: bit for bit is the test meant (a -0 or a NaN counts as a change).
    return std::memcmp(&a, &b, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

template <class T> void Keep(Ref<T>& ref, T* target) {
    if (ref.Get() != target) ref = target;
}
} // namespace

void WidgetTree::Layout(const std::vector<Canvas*>& canvases) {
    write_ = 0;
    read_ = 0;
    reshaped_ = false;
    shownCount_ = 0;
    if (canvases_.size() != canvases.size()) canvases_.resize(canvases.size());
    for (size_t i = 0; i < canvases.size(); ++i) Keep(canvases_[i], canvases[i]);
    for (size_t i = 0; i < canvases.size(); ++i) VisitCanvas(*canvases[i], static_cast<uint32_t>(i));
    if (reshaped_)
        earlier_.clear();
    else
        nodes_.resize(write_); // objects gone from the end of the last walk
}

void WidgetTree::Show(uint32_t node, RectTransform* rect, uint32_t canvas) {
    if (shownCount_ == shown_.size()) {
        shown_.reserve(
            std::max({nodes_.capacity(), shown_.size() * 2, size_t(16)})); // every node may be shown
        shown_.emplace_back();
    }
    ShownEntry& e = shown_[shownCount_++];
    Keep(e.rect, rect);
    e.node = node;
    e.canvas = canvas;
}

WidgetTree::Node& WidgetTree::Take(GameObject& object, bool& fresh) {
    fresh = false;
    takenFromEarlier_ = false;
    size_t at = write_++;
    if (!reshaped_ && at < nodes_.size()) {
        if (nodes_[at].object.Get() == &object) return nodes_[at];
        // The trees changed shape here: the rest of the last walk is matched from the side.
        earlier_.clear();
        // Room for a tree of twice this walk's size, so that a battle's screens change shape
        // without asking the heap each time the tree grows a little.
        if (earlier_.capacity() < nodes_.size()) earlier_.reserve(2 * nodes_.size());
        for (size_t i = at; i < nodes_.size(); ++i) earlier_.push_back(std::move(nodes_[i]));
        nodes_.resize(at);
        reshaped_ = true;
    }
    if (reshaped_) {
        size_t end = std::min(earlier_.size(), read_ + kLookAhead);
        for (size_t k = read_; k < end; ++k)
            if (earlier_[k].object.Get() == &object) {
                read_ = k + 1;
                takenFromEarlier_ = true;
                return nodes_.emplace_back(std::move(earlier_[k]));
            }
    }
    fresh = true;
    Node& n = nodes_.emplace_back();
    n.object = &object;
    return n;
}

void WidgetTree::KeepSubtree(const Node& n) {
    size_t below = n.size - 1;
    if (!takenFromEarlier_) {
        write_ += below;
        return;
    }
    size_t end = std::min(earlier_.size(), read_ + below);
    for (size_t k = read_; k < end; ++k) nodes_.push_back(std::move(earlier_[k]));
    write_ += end - read_;
    read_ = end;
}

bool WidgetTree::PartsChanged(const Node& n, const GameObject& object) {
    const auto& components = object.components();
    if (n.components != components.size() || (!components.empty() && n.lastComponent != components.back()))
        return true;
    // A part destroyed while another component came in leaves the count as it was.
    return ((n.had & kHasRect) && !n.rect) || ((n.had & kHasImage) && !n.image) ||
           ((n.had & kHasText) && !n.text) || ((n.had & kHasSlider) && !n.slider) ||
           ((n.had & kHasButton) && !n.button);
}

void WidgetTree::LookUpParts(Node& n, GameObject& object) {
    n.components = object.components().size();
    n.lastComponent = object.components().empty() ? nullptr : object.components().back();
    Keep(n.rect, object.GetComponent<RectTransform>());
    Keep(n.image, object.GetComponent<Image>());
    Keep(n.text, object.GetComponent<Text>());
    Keep(n.slider, object.GetComponent<Slider>());
    Keep(n.button, object.GetComponent<Button>());
    n.had = (n.rect ? kHasRect : 0) | (n.image ? kHasImage : 0) | (n.text ? kHasText : 0) |
            (n.slider ? kHasSlider : 0) | (n.button ? kHasButton : 0);
}

void WidgetTree::VisitCanvas(Canvas& canvas, uint32_t index) {
    GameObject& o = canvas.gameObject();
    bool fresh = false;
    Node& n = Take(o, fresh);
    if (fresh || PartsChanged(n, o)) LookUpParts(n, o);
    vec2 window{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    canvas.scale = CanvasScaleFor(canvas, window);
    RectFrame own = CanvasFrame(canvas);
    // A rectangle on the canvas object itself covers the window.
    if (RectTransform* rt = n.rect.Get()) {
        rt->pivot = vec2(0, 0);
        rt->rectMin = vec2(0, 0);
        rt->rectSize = own.size;
        rt->canvasScale = rt->parentScale = vec2(1, 1);
    }
    bool moved = fresh || n.parent || n.canvas != index || !SameBits(own, n.own);
    n.parent = nullptr;
    n.canvas = index;
    n.own = own;
    Walk below{&o, own, moved, true, index};
    for (Transform* child : o.transform().children()) Visit(*child, below);
}

void WidgetTree::Visit(Transform& t, const Walk& above) {
    GameObject& o = t.gameObject();
    bool fresh = false;
    uint32_t index = static_cast<uint32_t>(write_);
    Node& n = Take(o, fresh);
    if (!fresh && !o.activeInHierarchy() && !above.frameMoved && n.parent == above.parent &&
        n.canvas == above.canvas && (reshaped_ ? takenFromEarlier_ : index + n.size <= nodes_.size())) {
        KeepSubtree(n);
        return;
    }
    RectTransform* rt = n.rect.Get();
    bool relink = fresh;
    if (fresh || PartsChanged(n, o)) {
        LookUpParts(n, o);
        relink |= n.rect.Get() != rt;
        rt = n.rect.Get();
    }
    // Moved in the tree, or a different rectangle: laid out again whatever its inputs say.
    relink |= n.parent != above.parent || n.canvas != above.canvas;
    n.parent = above.parent;
    n.canvas = above.canvas;
    RectFrame own = above.frame;
    if (rt) {
        vec3 scale = t.localScale();
        Inputs in{rt->anchorMin,        rt->anchorMax, rt->pivot,
                  rt->anchoredPosition, rt->sizeDelta, vec2(scale.x, scale.y)};
        if (above.frameMoved || relink || !SameBits(in, n.inputs)) {
            own = LayoutRect(*rt, above.frame);
            n.inputs = in;
        } else {
            own = n.own;
        }
    }
    bool moved = relink || !SameBits(own, n.own);
    n.own = own;
    bool visible = above.visible && o.activeInHierarchy() && !(rt && rt->hiddenBehindCamera);
    if (visible && rt && above.clipped) {
        vec2 lo = rt->rectMin, hi = rt->rectMin + rt->rectSize;
        visible = lo.x >= above.clipMin.x && lo.y >= above.clipMin.y && hi.x <= above.clipMax.x &&
                  hi.y <= above.clipMax.y;
    }
    if (visible && rt && rt->rectSize.x > 0 && rt->rectSize.y > 0) Show(index, rt, above.canvas);
    // `n` may move as the children's nodes are placed; only copies go down.
    Walk below{&o, own, moved, visible, above.canvas, above.clipped, above.clipMin, above.clipMax};
    if (rt && rt->clipChildren) {
        below.clipped = true;
        below.clipMin = rt->rectMin;
        below.clipMax = rt->rectMin + rt->rectSize;
    }
    for (Transform* child : t.children()) Visit(*child, below);
    nodes_[index].size = static_cast<uint32_t>(write_ - index);
}

} // namespace engine::ui
