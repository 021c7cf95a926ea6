// Poses and the object tree.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
    World world;
    GameObject* parent = world.CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(EulerToQuat({0, 90, 0}));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0}); // +Z turned a quarter toward +X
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
    a->transform().SetPosition({2, 0, 0}); // a was already dirty
    EXPECT_NE(b->transform().changeStamp(), before);
    ExpectNear(b->transform().position(), {2, 0, 0});
}

// What physics relies on: a stamp read twice is equal exactly when nothing moved the object in
// between, whichever object in its line made the move.
TEST(TransformTest, ChangeStampsSeeEveryMoveOfTheLineAndNoneOfOthers) {
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", &root->transform());
    GameObject* leaf = world.CreateObject("leaf", &mid->transform());
    GameObject* sibling = world.CreateObject("sibling", &root->transform());
    GameObject* elsewhere = world.CreateObject("elsewhere");
    Transform& t = leaf->transform();

    struct Case {
        const char* move;
        bool readFirst; // the line's world poses taken (cleaned) before the move
        std::function<void()> apply;
        bool leafMoves;
    };
    const std::vector<Case> cases = {
        {"the leaf itself", false,
         [&] {
             t.SetLocalPosition({1, 0, 0});
         },
         true},
        {"its parent", false,
         [&] {
             mid->transform().SetLocalRotation(EulerToQuat({0, 30, 0}));
         },
         true},
        {"the root, with the line still dirty", false,
         [&] {
             root->transform().SetLocalScale({2, 2, 2});
         },
         true},
        {"the root, with the line clean", true,
         [&] {
             root->transform().SetPosition({0, 5, 0});
         },
         true},
        {"a sibling of its parent", true,
         [&] {
             sibling->transform().SetPosition({9, 9, 9});
         },
         false},
        {"an unrelated object", false,
         [&] {
             elsewhere->transform().SetPosition({3, 3, 3});
         },
         false},
        {"a new parent with an older stamp", true, [&] { t.SetParent(&elsewhere->transform(), true); }, true},
        {"its old parent, no longer its line", false,
         [&] {
             mid->transform().SetPosition({7, 0, 0});
         },
         false},
        {"back under the old line", true, [&] { t.SetParent(&mid->transform(), false); }, true},
    };
    for (const Case& c : cases) {
        if (c.readFirst) (void)t.position();
        uint32_t before = t.changeStamp();
        c.apply();
        EXPECT_EQ(t.changeStamp() != before, c.leafMoves) << c.move;
    }
}

// Moves that arrive while a line is dirty still reach every descendant's world pose.
TEST(TransformTest, WorldPoseFollowsMovesMadeWhileTheLineIsDirty) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", &a->transform());
    GameObject* c = world.CreateObject("c", &b->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(c->transform().position(), {0, 0, 1}); // the whole line clean
    b->transform().SetLocalPosition({0, 1, 0});       // dirties b and c
    a->transform().SetLocalPosition({1, 0, 0});       // a was clean, b is dirty already
    b->transform().SetLocalRotation(EulerToQuat({0, 90, 0}));
    ExpectNear(b->transform().position(), {1, 1, 0}); // cleans a and b, c stays dirty
    a->transform().SetLocalPosition({2, 0, 0});       // must reach c past the clean b
    ExpectNear(c->transform().position(), {3, 1, 0});
}

// A line far deeper than the units' own: a move high up and a change of scale between two reads
// still reach the far end, read from the middle first or from the end.
TEST(TransformTest, DeepLinesFollowMovesAtEveryLevel) {
    World world;
    std::vector<Transform*> line;
    Transform* parent = nullptr;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = world.CreateObject("link", parent);
        o->transform().SetLocalPosition({0, 1, 0});
        parent = &o->transform();
        line.push_back(parent);
    }
    Transform& end = *line.back();
    ExpectNear(end.position(), {0, 40, 0});
    line[3]->SetLocalRotation(EulerToQuat({0, 0, 90})); // below the fourth link the line points to -X
    ExpectNear(line[20]->position(), {-17, 4, 0});
    ExpectNear(end.position(), {-36, 4, 0});
    line[0]->SetLocalPosition({5, 1, 0});
    line[30]->SetLocalScale({2, 2, 2});
    ExpectNear(end.position(), {5 - 27 - 18, 4, 0});
    ExpectNear(end.TransformPoint({0, 0.5f, 0}), {5 - 27 - 19, 4, 0});
    ExpectNear(line[30]->InverseTransformPoint(end.position()), {0, 9, 0});
}
