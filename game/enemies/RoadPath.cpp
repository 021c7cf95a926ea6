/*
 * Turns authored points into a table of samples, each with its distance from the start, and
 * answers queries from that table. Build fills it, on creation and again after each reported
 * change. A pose query wraps the distance into the road, finds the sample before it by binary
 * search, blends toward the next one and converts the result to world space. Distances stay in
 * local units, so the object's scale does not alter them.
 */
#include "game/enemies/RoadPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(RoadPath) {
    r.Field("points", &RoadPath::points);
    r.Field("isClosedLoop", &RoadPath::isClosedLoop);
    r.Field("samplesPerSegment", &RoadPath::samplesPerSegment);
    r.Action("NotifyPathModified", &RoadPath::NotifyPathModified);
}

namespace {
// A Catmull-Rom curve: passes through p1 and p2 with tangents taken from their neighbours.
engine::vec3 CatmullRom(engine::vec3 p0, engine::vec3 p1, engine::vec3 p2, engine::vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at their shared point.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
} // namespace

void RoadPath::Build() {
    samples_.clear();
    const size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        samples_.push_back({points[0], engine::vec3(0, 0, 1), 0});
        return;
    }
    // The curve asks for neighbours beyond both ends. A closed road wraps the index, so with 4
    // points -1 gives point 3; n is added before the second remainder because C++ keeps the sign
    // of a negative one. An open road repeats its end point instead.
    auto at = [&](long i) {
        if (isClosedLoop)
            return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                              static_cast<long>(n))];
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    // A closed road has one more segment, from the last point to the first. With 4 points and 16
    // samples each, an open road gets 3 * 16 + 1 = 49 samples and a closed one 65.
    const long segments = isClosedLoop ? static_cast<long>(n) : static_cast<long>(n) - 1;
    const int per = std::max(1, samplesPerSegment);
    for (long s = 0; s < segments; ++s)
        for (int k = 0; k < per; ++k)
            samples_.push_back(
                {CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / per), {}, 0});
    // Each segment stops just short of its end, so the final point is added once here.
    samples_.push_back({isClosedLoop ? points[0] : points[n - 1], {}, 0});

    float total = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) total += glm::distance(samples_[i - 1].point, samples_[i].point);
        samples_[i].distance = total;
        // The last sample has nothing ahead and takes the step that led to it; at least two
        // samples exist by now, so i - 1 is valid.
        engine::vec3 ahead = i + 1 < samples_.size() ? samples_[i + 1].point - samples_[i].point
                                                     : samples_[i].point - samples_[i - 1].point;
        float len = glm::length(ahead);
        // Coinciding samples give no direction, so the previous heading is kept rather than
        // dividing by almost zero.
        samples_[i].tangent =
            len > 1e-6f ? ahead / len : (i > 0 ? samples_[i - 1].tangent : engine::vec3(0, 0, 1));
    }
}

float RoadPath::length() const {
    return samples_.empty() ? 0 : samples_.back().distance;
}

float RoadPath::Wrap(float d, EndOfPathInstruction end) const {
    float L = length();
    // A road without length and a distance that is not finite both map to the start, which also
    // keeps fmod from dividing by zero.
    if (L <= 0 || !std::isfinite(d)) return 0;
    switch (end) {
    case EndOfPathInstruction::Loop: {
        float w = std::fmod(d, L);
        return w < 0 ? w + L : w;
    }
    case EndOfPathInstruction::Reverse: {
        // A round trip is 2 * L long. With L = 10, a distance of 13 gives 7 on the way back, and
        // 23 gives 3 on the way out again.
        float w = std::fmod(d, 2 * L);
        if (w < 0) w += 2 * L;
        return w > L ? 2 * L - w : w;
    }
    case EndOfPathInstruction::Stop:
    default:
        return std::clamp(d, 0.0f, L);
    }
}

size_t RoadPath::SampleAt(float d, float& t) const {
    // Needs at least one sample, which the callers check. The search finds the first sample beyond
    // d and steps back one; at the road's end there is none beyond, so the last sample is returned
    // with t = 0.
    auto it = std::upper_bound(samples_.begin(), samples_.end(), d,
                               [](float value, const Sample& s) { return value < s.distance; });
    size_t i = it == samples_.begin() ? 0 : static_cast<size_t>(it - samples_.begin()) - 1;
    if (i + 1 >= samples_.size()) {
        t = 0;
        return samples_.size() - 1;
    }
    float span = samples_[i + 1].distance - samples_[i].distance;
    t = span > 0 ? (d - samples_[i].distance) / span : 0;
    return i;
}

engine::vec3 RoadPath::PointAt(size_t i, float t) const {
    engine::vec3 local =
        i + 1 < samples_.size() ? glm::mix(samples_[i].point, samples_[i + 1].point, t) : samples_[i].point;
    return transform().TransformPoint(local);
}

engine::quat RoadPath::RotationAt(size_t i, float t) const {
    engine::vec3 tangent = i + 1 < samples_.size() ? glm::mix(samples_[i].tangent, samples_[i + 1].tangent, t)
                                                   : samples_[i].tangent;
    return engine::LookRotation(transform().TransformDirection(tangent));
}

engine::vec3 RoadPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (samples_.empty()) return transform().position();
    float t;
    size_t i = SampleAt(Wrap(distance, end), t);
    return PointAt(i, t);
}

engine::quat RoadPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    if (samples_.empty()) return transform().rotation();
    float t;
    size_t i = SampleAt(Wrap(distance, end), t);
    return RotationAt(i, t);
}

void RoadPath::GetPoseAtDistance(float distance, EndOfPathInstruction end, engine::vec3& point,
                                 engine::quat& rotation) const {
    if (samples_.empty()) {
        point = transform().position();
        rotation = transform().rotation();
        return;
    }
    float t;
    size_t i = SampleAt(Wrap(distance, end), t);
    point = PointAt(i, t);
    rotation = RotationAt(i, t);
}

float RoadPath::GetClosestDistanceAlongPath(engine::vec3 worldPoint) const {
    if (samples_.size() < 2) return 0;
    // The samples are in local space, so the point is brought there once instead of converting
    // each sample.
    engine::vec3 p = transform().InverseTransformPoint(worldPoint);
    float best = INFINITY, bestDistance = 0;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        engine::vec3 a = samples_[i].point, ab = samples_[i + 1].point - a;
        float len2 = glm::dot(ab, ab);
        // Projects the point on the segment and clamps it to the ends: on a segment from x = 0 to
        // x = 10, a point at x = 12 gives t = 1. A segment of no length counts as its start point.
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        float d2 = glm::length2(a + ab * t - p);
        // The strict comparison keeps the earliest of equally near places, so the start of a
        // closed road gives 0 and not the full length.
        if (d2 < best) {
            best = d2;
            bestDistance = samples_[i].distance + t * (samples_[i + 1].distance - samples_[i].distance);
        }
    }
    return bestDistance;
}

void RoadPath::NotifyPathModified() {
    // Rebuilt before the calls, because listeners may query the new curve.
    Build();
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // The owner is tested again here, since an earlier listener may have removed a later one's
    // component.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].owner) listeners_[i].call();
}

void RoadPath::AddPathChangedListener(engine::Component& owner, std::function<void()> listener) {
    listeners_.push_back({engine::Ref<engine::Component>(&owner), std::move(listener)});
}
