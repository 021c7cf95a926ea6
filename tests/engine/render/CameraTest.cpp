#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Unequal sides, so a mix-up of width and height moves the expected pixels.
constexpr int kWidth = 720, kHeight = 1280;

TEST(CameraTest, UnturnedCameraLooksAlongPlusZWithXRightAndYUp) {
    Camera camera;
    struct Case {
        const char* what;
        glm::vec3 world;
        bool inFront;
        int side;   // -1 left of centre, 0 on it, +1 right
        int height; // -1 above centre on screen, 0 on it, +1 below
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true, 0, 0}, {"to the right", {3, 0, 10}, true, +1, 0},
        {"to the left", {-3, 0, 10}, true, -1, 0},  {"above", {0, 3, 10}, true, 0, -1},
        {"below", {0, -3, 10}, true, 0, +1},        {"behind", {0, 0, -10}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenPoint p = WorldToScreen(camera, kWidth, kHeight, c.world);
        EXPECT_EQ(p.inFront, c.inFront);
        if (!c.inFront) continue;
        // Half a pixel of slack either way counts as centred, which absorbs rounding.
        auto sign = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
        EXPECT_EQ(sign(p.pixel.x - kWidth / 2.0f), c.side);
        EXPECT_EQ(sign(p.pixel.y - kHeight / 2.0f), c.height);
        // Depth is measured along the view axis, not as straight-line distance: {3, 0, 10} has
        // depth 10, though it is about 10.44 away.
        EXPECT_NEAR(p.depth, c.world.z, 1e-4f);
    }
}

TEST(CameraTest, PointOnTheEdgeOfTheViewLandsOnTheScreenEdge) {
    Camera camera;
    camera.fieldOfView = 90.0f; // the top edge of the view rises one unit per unit ahead
    ScreenPoint top = WorldToScreen(camera, kWidth, kHeight, {0, 10, 10});
    EXPECT_NEAR(top.pixel.y, 0.0f, 0.01f);
    // The field of view is vertical and the width follows from the aspect: 720 / 1280 = 0.5625, so
    // ten units ahead the right edge is at x = 5.625.
    float aspect = static_cast<float>(kWidth) / kHeight;
    ScreenPoint right = WorldToScreen(camera, kWidth, kHeight, {10 * aspect, 0, 10});
    EXPECT_NEAR(right.pixel.x, static_cast<float>(kWidth), 0.01f);
}

TEST(CameraTest, MovedAndTurnedCameraStillCentresWhatItLooksAt) {
    Camera camera;
    camera.position = {5, 20, -30};
    camera.rotation = EulerDegrees({40, 25, 0});
    glm::vec3 target = camera.position + Forward(camera.rotation) * 50.0f;
    ScreenPoint p = WorldToScreen(camera, kWidth, kHeight, target);
    ASSERT_TRUE(p.inFront);
    EXPECT_NEAR(p.pixel.x, kWidth / 2.0f, 0.01f);
    EXPECT_NEAR(p.pixel.y, kHeight / 2.0f, 0.01f);
    EXPECT_NEAR(p.depth, 50.0f, 1e-3f);
}

TEST(CameraTest, RayThroughAPixelPassesThroughWhatShowsThere) {
    Camera camera;
    camera.position = {3, 30, -25};
    camera.rotation = EulerDegrees({45, -10, 0});
    const glm::vec3 points[] = {{0, 0, 0}, {12, 0, 20}, {-8, 5, 3}};
    for (const glm::vec3& point : points) {
        ScreenPoint p = WorldToScreen(camera, kWidth, kHeight, point);
        ASSERT_TRUE(p.inFront);
        Ray ray = ScreenToRay(camera, kWidth, kHeight, p.pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The point lies on the ray: its offset from the origin runs along the direction.
        glm::vec3 offset = point - ray.origin;
        // Taking away the part of the offset that runs along the unit direction leaves the
        // perpendicular part, whose length is the point's distance from the ray's line.
        glm::vec3 off = offset - ray.direction * glm::dot(offset, ray.direction);
        EXPECT_LT(glm::length(off), 1e-2f) << point.x << ", " << point.y << ", " << point.z;
        // The distance alone would also accept a point behind the origin.
        EXPECT_GT(glm::dot(offset, ray.direction), 0.0f);
    }
    Ray centre = ScreenToRay(camera, kWidth, kHeight, {kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(glm::dot(centre.direction, Forward(camera.rotation)), 1.0f, 1e-5f);
}

TEST(CameraTest, EulerAnglesTurnLikeAuthoredPoses) {
    struct Case {
        const char* what;
        glm::vec3 degrees;
        glm::vec3 forward;
    };
    // In "pitch then yaw", pitch 45 tips +Z to (0, -0.7071, 0.7071), then yaw 90 swings the Z part
    // onto +X. Yaw first would give (1, 0, 0), which a pitch about X leaves alone.
    const Case cases[] = {
        {"no turn", {0, 0, 0}, {0, 0, 1}},
        {"yaw 90 turns right", {0, 90, 0}, {1, 0, 0}},
        {"yaw -90 turns left", {0, -90, 0}, {-1, 0, 0}},
        {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}},
        {"pitch then yaw", {45, 90, 0}, {0.7071f, -0.7071f, 0}},
        {"roll leaves the view direction", {0, 0, 70}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec3 f = Forward(EulerDegrees(c.degrees));
        EXPECT_NEAR(f.x, c.forward.x, 1e-4f);
        EXPECT_NEAR(f.y, c.forward.y, 1e-4f);
        EXPECT_NEAR(f.z, c.forward.z, 1e-4f);
    }
    // Roll about the view axis tips the camera's up toward its left for positive angles.
    glm::vec3 up = Up(EulerDegrees({0, 0, 90}));
    EXPECT_NEAR(up.x, -1.0f, 1e-4f);
}

} // namespace
} // namespace engine::render
