#pragma once
// The exact overlap test of two volumes, for any layout that has a volume's kind, centre, unit axes
// and half extents (a sphere's radius in half.x): the world shapes themselves, and the trigger
// pass's packed copies of them, tested with the very same arithmetic and so the same answers.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"

namespace engine::exact {

inline float Distance2(vec3 a, vec3 b) {
    vec3 d = a - b;
    return glm::dot(d, d);
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes, then the 9 edge cross products.
template <class Volume> bool BoxBox(const Volume& a, const Volume& b) {
    // A small bias keeps nearly parallel edges from producing a false separating axis.
    constexpr float kBias = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(r[i][j]) + kBias;
        }
    vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tij) > ra + rb) return false;
        }
    }
    return true;
}

template <class Volume> vec3 ClosestOnBox(const Volume& s, vec3 p) {
    vec3 d = p - s.center;
    vec3 q = s.center;
    for (int i = 0; i < 3; ++i) {
        float dist = std::clamp(glm::dot(d, s.axis[i]), -s.half[i], s.half[i]);
        q += s.axis[i] * dist;
    }
    return q;
}

template <class Volume> bool OverlapOf(const Volume& a, const Volume& b) {
    if (a.kind == WorldShape::Box && b.kind == WorldShape::Box) return BoxBox(a, b);
    if (a.kind == WorldShape::Sphere && b.kind == WorldShape::Sphere) {
        float r = a.half.x + b.half.x;
        return Distance2(a.center, b.center) <= r * r;
    }
    const Volume& box = a.kind == WorldShape::Box ? a : b;
    const Volume& ball = a.kind == WorldShape::Box ? b : a;
    return Distance2(ClosestOnBox(box, ball.center), ball.center) <= ball.half.x * ball.half.x;
}

} // namespace engine::exact
