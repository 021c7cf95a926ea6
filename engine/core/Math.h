#pragma once
// Vectors, rotations and colours of the engine, on glm.
//
// Conventions: +Y is up, +Z is forward, +X is right. Rotations are quaternions; Euler angles are in
// degrees and apply Z, then X, then Y (roll, pitch, yaw), so a yaw alone turns +Z toward +X.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// --- Colour ---------------------------------------------------------------------------------------
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};
Color Lerp(const Color& a, const Color& b, float t);

// --- Rotations ------------------------------------------------------------------------------------
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

quat QuatIdentity();
quat EulerToQuat(vec3 degrees); // Z, then X, then Y
vec3 QuatToEuler(quat q);       // degrees, each in [0, 360)
quat AngleAxis(float degrees, vec3 axis);
quat LookRotation(vec3 forward, vec3 up = vec3(0, 1, 0)); // identity for a zero direction
quat Slerp(quat from, quat to, float t);                  // t clamped to 0..1, shortest way

// --- Scalars --------------------------------------------------------------------------------------
float Clamp01(float v);
float WrapAngle(float degrees);                // into [-180, 180]
float DeltaAngle(float current, float target); // target - current, wrapped into [-180, 180]
float LerpAngle(float a, float b, float t);    // the short way, t clamped
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);
vec3 Lerp(vec3 a, vec3 b, float t); // t clamped to 0..1

} // namespace engine
