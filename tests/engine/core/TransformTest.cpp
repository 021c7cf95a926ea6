// Poses and the object tree.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
    World world;
    GameObject* parent = world.CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(EulerToQuat({0, 90, 0}));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0});  // +Z turned a quarter toward +X
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
}

TEST(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
    World world;
    GameObject* a = world.CreateObject("a");
    a->transform().SetPosition({5, 0, 0});
    GameObject* b = world.CreateObject("b");
    b->transform().SetPosition({1, 1, 1});
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-4, 1, 1});
    GameObject* c = world.CreateObject("c");
    c->transform().SetPosition({1, 1, 1});
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().position(), {6, 1, 1});
}

TEST(TransformTest, MovingToTheFirstPlaceAmongSiblings) {
    World world;
    GameObject* panel = world.CreateObject("panel");
    GameObject* x = world.CreateObject("x", &panel->transform());
    GameObject* y = world.CreateObject("y", &panel->transform());
    y->transform().SetAsFirstSibling();
    EXPECT_EQ(panel->transform().GetChild(0), &y->transform());
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
}

TEST(TransformTest, EulerAnglesRoundTripAndYawTurnsForwardTowardRight) {
    for (vec3 e : {vec3(10, 20, 30), vec3(0, 350, 0), vec3(45, 0, 0), vec3(0, 0, 270)}) {
        vec3 back = QuatToEuler(EulerToQuat(e));
        quat a = EulerToQuat(e), b = EulerToQuat(back);
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(EulerToQuat({0, 90, 0}) * vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(LookRotation({1, 0, 0}) * vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, ChangeStampsMoveForTheObjectAndItsDescendants) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", &a->transform());
    uint32_t before = b->transform().changeStamp();
    a->transform().SetPosition({1, 0, 0});
    EXPECT_NE(b->transform().changeStamp(), before);
    before = b->transform().changeStamp();
    a->transform().SetPosition({2, 0, 0});  // a was already dirty
    EXPECT_NE(b->transform().changeStamp(), before);
    ExpectNear(b->transform().position(), {2, 0, 0});
}
