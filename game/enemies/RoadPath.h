#pragma once
// A smooth road of the level: a curve through authored points (in the object's own space), asked
// for the point and heading at a distance along it and for the distance of the point nearest a
// position. Followers hear when the road is changed.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// What happens past the end of a road.
enum class EndOfPathInstruction : int32_t { Loop = 0, Reverse = 1, Stop = 2 };

class RoadPath : public engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    std::vector<engine::vec3> points; // the road passes through each, in order
    bool isClosedLoop = false;        // the last point leads back to the first
    int32_t samplesPerSegment = 16;   // smoothness of the curve between two points

    // --- Queries (world space) ----------------------------------------------------------------------
    float length() const;
    engine::vec3 GetPointAtDistance(float distance, EndOfPathInstruction end) const;
    engine::quat GetRotationAtDistance(float distance, EndOfPathInstruction end) const;
    // Both of the above at once, for a unit driving along the road every frame.
    void GetPoseAtDistance(float distance, EndOfPathInstruction end, engine::vec3& point,
                           engine::quat& rotation) const;
    float GetClosestDistanceAlongPath(engine::vec3 worldPoint) const;

    // --- Changes ----------------------------------------------------------------------------------
    // Rebuilds the curve from `points` and tells every listener whose component still exists.
    void NotifyPathModified();
    void AddPathChangedListener(engine::Component& owner, std::function<void()> listener);

    void OnCreate() override { Build(); }

private:
    struct Sample {
        engine::vec3 point;   // local
        engine::vec3 tangent; // local, unit length
        float distance;       // along the road, local units
    };
    void Build();
    float Wrap(float distance, EndOfPathInstruction end) const;
    size_t SampleAt(float distance, float& t) const; // segment start and blend within it
    engine::vec3 PointAt(size_t i, float t) const;   // world space, from SampleAt's answer
    engine::quat RotationAt(size_t i, float t) const;

    std::vector<Sample> samples_;
    struct Listener {
        engine::Ref<engine::Component> owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};
