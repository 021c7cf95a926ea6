#pragma once
// World-space volumes as the trigger test sees them: oriented boxes and spheres, their bounds, the
// exact overlap test between any two, the closest point of a volume to a point and a ray test.
//
// Touching counts as overlapping, so a unit that just grazes a bunker's wall has entered it.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct WorldShape {
    enum Kind : uint8_t { Box, Sphere };
    Kind kind = Box;
    vec3 center{0, 0, 0};
    vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // unit axes of a box
    vec3 half{0, 0, 0};                               // half extents of a box; x is a sphere's radius
    vec3 boundsMin{0, 0, 0};
    vec3 boundsMax{0, 0, 0};

    float radius() const { return half.x; }
};

// --- Building ---------------------------------------------------------------------------------------
// The owning object's world pose. Its scale stretches the volume along the object's own axes (a
// sphere takes the largest); a parent's uneven scale under a rotation is taken as that lossy scale.
struct WorldPose {
    vec3 position{0, 0, 0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1, 1, 1};
};
WorldShape MakeBox(const WorldPose& pose, vec3 center, vec3 size);
WorldShape MakeSphere(const WorldPose& pose, vec3 center, float radius);
bool IsFinite(const WorldShape& s);

// --- Queries ----------------------------------------------------------------------------------------
bool BoundsOverlap(const WorldShape& a, const WorldShape& b);
bool Overlap(const WorldShape& a, const WorldShape& b); // exact, for any two kinds
vec3 ClosestPoint(const WorldShape& s, vec3 point);     // the point itself when it is inside
// Where the segment from `from` to `from + motion` first enters the volume, as a fraction of
// `motion` (0..1) with the outward normal of the face it crosses. Grazing counts as entering; a
// segment that starts inside, or on the surface without going in, does not enter (a shot leaving
// its own ship's hull flies on).
bool SegmentEnters(const WorldShape& s, vec3 from, vec3 motion, float& fraction, vec3& normal);

} // namespace engine
