#include "engine/physics/Shapes.h"

#include "engine/physics/internal/OverlapTests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr float kInfinityF = std::numeric_limits<float>::infinity();
using exact::ClosestOnBox;
using exact::Distance2;

void BoxBounds(WorldShape& s) {
    vec3 e(0);
    // Each axis adds its reach along x, y and z. Half sizes 2, 1, 1 turned 45° about y reach 0.707
    // * 2 + 0.707 * 1, about 2.12, along both x and z, and 1 along y.
    for (int i = 0; i < 3; ++i) e += glm::abs(s.axis[i]) * s.half[i];
    s.boundsMin = s.center - e;
    s.boundsMax = s.center + e;
}

// Slab test in the box's own frame: the entry is the latest of the three slab entries, the exit the
// earliest exit. The box is closed, so a segment along a face still touches it.
bool SegmentBox(const WorldShape& s, vec3 from, vec3 motion, float& fraction, vec3& normal) {
    vec3 d = from - s.center;
    float enter = -kInfinityF, exit = kInfinityF;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(d, s.axis[i]);
        float m = glm::dot(motion, s.axis[i]);
        float h = s.half[i];
        // Parallel to this slab: the segment misses if it starts outside, otherwise the slab sets
        // no limit. Dividing by such a small m would give useless entry and exit values.
        if (std::fabs(m) < 1e-20f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float inv = 1.0f / m;
        // With h 1, o -3 and m 4 the slab is entered at 0.5 and left at 1, through the negative
        // face. Starting at o 0 gives an entry of -0.25, refused below if no other slab is entered
        // later.
        float t0 = (-h - o) * inv, t1 = (h - o) * inv;
        float sign = -1; // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        // Strictly greater, so a segment hitting an edge or corner exactly reports the face of the
        // lower axis.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // No slab was crossed (a segment of no length), or it starts inside: no entry.
    if (enterAxis < 0 || enter < 0 || enter > 1) return false;
    fraction = enter;
    normal = s.axis[enterAxis] * enterSign;
    return true;
}

bool SegmentSphere(const WorldShape& s, vec3 from, vec3 motion, float& fraction, vec3& normal) {
    vec3 m = from - s.center;
    float r = s.radius();
    // Solves a t² + 2 b t + c = 0 for the distance to the center being r. With r 1, a start 3
    // before the center and a motion of 4 towards it, c is 8, b -12 and a 16; disc is 16 and t is
    // (12 - 4) / 16 = 0.5.
    float c = glm::dot(m, m) - r * r;
    float b = glm::dot(m, motion);
    // Inside, or on the surface and not heading in.
    if (c < 0 || (c == 0 && b >= 0)) return false;
    if (b > 0) return false; // outside and heading away
    float a = glm::dot(motion, motion);
    // A motion of no length has b = 0 and gets past the checks above; it must stop before the
    // division by a.
    if (!(a > 0)) return false;
    float disc = b * b - a * c;
    if (disc < 0) return false;
    float t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return false;
    // Rounding could leave a start on the surface slightly below zero.
    t = std::max(t, 0.0f);
    fraction = t;
    vec3 n = from + motion * t - s.center;
    float len = glm::length(n);
    // A sphere of radius zero is hit at its center, where no outward direction exists; the normal
    // then points against the motion.
    normal = len > 1e-12f ? n / len : -motion / std::sqrt(a);
    return true;
}

} // namespace

// --- Building -----------------------------------------------------------------------------------------

WorldShape MakeBox(const WorldPose& pose, vec3 center, vec3 size) {
    WorldShape s;
    s.kind = WorldShape::Box;
    glm::mat3 r = glm::mat3_cast(pose.rotation);
    s.center = pose.position + r * (center * pose.scale);
    for (int i = 0; i < 3; ++i) {
        s.axis[i] = r[i];
        // The absolute value keeps mirrored scales usable: size 2 at scale -3 gives a half size of
        // 3.
        s.half[i] = std::fabs(size[i] * pose.scale[i]) * 0.5f;
    }
    BoxBounds(s);
    return s;
}

WorldShape MakeSphere(const WorldPose& pose, vec3 center, float radius) {
    WorldShape s;
    s.kind = WorldShape::Sphere;
    glm::mat3 r = glm::mat3_cast(pose.rotation);
    s.center = pose.position + r * (center * pose.scale);
    for (int i = 0; i < 3; ++i) s.axis[i] = r[i];
    vec3 scale = glm::abs(pose.scale);
    // The largest scale wins, so the sphere stays round: radius 0.5 at scale (1, 2, -4) becomes 2.
    // It is stored in half.x.
    s.half = vec3(std::fabs(radius) * std::max(scale.x, std::max(scale.y, scale.z)), 0, 0);
    s.boundsMin = s.center - vec3(s.half.x);
    s.boundsMax = s.center + vec3(s.half.x);
    return s;
}

bool IsFinite(const WorldShape& s) {
    // The bounds are computed from the center and sizes, so a NaN or infinity there shows up here.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(s.boundsMin[i]) || !std::isfinite(s.boundsMax[i])) return false;
    return true;
}

// --- Queries ------------------------------------------------------------------------------------------

bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
           a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
           a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    return exact::OverlapOf(a, b);
}

bool SegmentEnters(const WorldShape& s, vec3 from, vec3 motion, float& fraction, vec3& normal) {
    return s.kind == WorldShape::Box ? SegmentBox(s, from, motion, fraction, normal)
                                     : SegmentSphere(s, from, motion, fraction, normal);
}

vec3 ClosestPoint(const WorldShape& s, vec3 p) {
    if (s.kind == WorldShape::Box) return ClosestOnBox(s, p);
    vec3 d = p - s.center;
    float len = glm::length(d);
    // Points inside come back unchanged. Past this line len is above the radius, so the division
    // below is never by zero.
    if (len <= s.radius()) return p;
    return s.center + d * (s.radius() / len);
}

} // namespace engine
