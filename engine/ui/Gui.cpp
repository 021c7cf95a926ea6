/*
 * Holds one shared drawing state: a transform, and the quads and labels recorded since the last
 * reset. Quads are transformed as they are recorded, so a later change of the matrix affects only
 * later quads. BeginFrame has to come before a frame's drawing, or the previous entries and
 * transform carry over.
 */
#include "engine/ui/Gui.h"

#include <cmath>

namespace engine::ui::gui {

namespace {
struct State {
    glm::mat3 matrix{1.0f};
    std::vector<Quad> quads;
    std::vector<Label> labels;
};
State& Current() {
    static State state;
    return state;
}
vec2 Apply(const glm::mat3& m, vec2 p) {
    return vec2(m * glm::vec3(p, 1.0f));
}
} // namespace

glm::mat3 matrix() {
    return Current().matrix;
}
void matrix(const glm::mat3& m) {
    Current().matrix = m;
}

void RotateAroundPivot(float degrees, vec2 pivot) {
    // With +Y down, a positive turn of the usual rotation reads clockwise on the screen.
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    glm::mat3 toPivot(1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1);
    glm::mat3 turn(c, s, 0, -s, c, 0, 0, 0, 1);
    glm::mat3 back(1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1);
    // The turn is applied after the current transform, so the pivot is in window pixels. From the
    // identity, 90 degrees about (100, 100) moves the point (110, 100) to (100, 110).
    Current().matrix = toPivot * turn * back * Current().matrix;
}

void DrawTexture(const Rect& rect, const Sprite* sprite) {
    const glm::mat3& m = Current().matrix;
    Quad q;
    q.corners[0] = Apply(m, {rect.x, rect.y});
    q.corners[1] = Apply(m, {rect.x + rect.width, rect.y});
    q.corners[2] = Apply(m, {rect.x + rect.width, rect.y + rect.height});
    q.corners[3] = Apply(m, {rect.x, rect.y + rect.height});
    q.sprite = sprite;
    Current().quads.push_back(q);
}

void DrawLabel(Label label) {
    Current().labels.push_back(std::move(label));
}

void BeginFrame() {
    Current().quads.clear();
    Current().labels.clear();
    Current().matrix = glm::mat3(1.0f);
}

const std::vector<Quad>& Quads() {
    return Current().quads;
}

const std::vector<Label>& Labels() {
    return Current().labels;
}

} // namespace engine::ui::gui
