/*
 * Builds, blends and takes apart rotations, and interpolates or steps colours, angles and vectors.
 * Angles are in degrees outside and radians inside; blend factors are clamped, so a blend never
 * runs past its ends.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

quat QuatIdentity() {
    return quat(1, 0, 0, 0);
}

quat AngleAxis(float degrees, vec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

quat EulerToQuat(vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360
// when 360 is added, and the last test turns that into 0.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

vec3 QuatToEuler(quat q) {
    // Inverse of Y * X * Z: pitch from the rotated forward's height, yaw from its heading, roll from
    // the rotated right axis.
    q = glm::normalize(q);
    float sinPitch = -2.0f * (q.y * q.z - q.w * q.x);
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Near straight up or down, yaw and roll turn about the same axis, so yaw takes both: pitch
    // 90, yaw 30, roll 10 reads back as yaw 20, roll 0.
    if (std::fabs(sinPitch) > 0.99999f) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

quat LookRotation(vec3 forward, vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return QuatIdentity();
    vec3 z = forward / len;
    vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any right axis will do.
        x = glm::cross(vec3(0, 0, 1), z);
        // Reached when forward and `up` both lie along Z, where the first substitute gives zero as
        // well.
        if (glm::length(x) < 1e-6f) x = glm::cross(vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

quat Slerp(quat from, quat to, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; a negative dot product means the blend would go the long way
    // round.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(glm::slerp(from, to, t));
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float WrapAngle(float d) {
    float r = std::fmod(d + 180.0f, 360.0f);
    if (r < 0) r += 360.0f;
    return r - 180.0f;
}

float DeltaAngle(float current, float target) {
    return WrapAngle(target - current);
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
    vec3 d = target - current;
    float len = glm::length(d);
    // With a negative maxDelta the first test fails even at the target; the second then prevents a
    // division by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

vec3 Lerp(vec3 a, vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

} // namespace engine
