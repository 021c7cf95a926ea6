// The battle camera: the glide toward each state's pose, the short way round for angles, the
// follow, the pan limits and the shake.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/CameraHolder.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

using engine::vec2;
using engine::vec3;
using State = GameManager::PlayingState;

namespace {

// The rates below are chosen against this length: 25 x 0.02 = 0.5 covers half the way in a step,
// 50 x 0.02 = 1 all of it.
constexpr float kStep = 0.02f; // one physics step per frame of this length

// Each list gets a single entry, so step 0 is the only one that has a full pose. The smoothTimes
// value is a rate that is multiplied by the step length, not a duration: a larger one moves
// faster.
CameraHolder::CameraTransformStates Pose(vec3 position, vec3 rotation, float fov, float rate) {
    CameraHolder::CameraTransformStates list;
    list.positionSteps = {position};
    list.rotationSteps = {rotation};
    list.fieldOfViewSteps = {fov};
    list.smoothTimes = {rate};
    return list;
}

// The tests set the playing state on the manager, run steps and read the camera. The camera is a
// child of the holder: the glide works on its local pose, while following and panning move the
// holder.
class CameraHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's world is current only while the scene is built; the one before it is put
        // back afterwards.
        engine::World* outer = engine::World::SwapCurrent(&world);
        {
            engine::CreationScope scope(world);
            gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
            airship = world.CreateObject("Airship");
            engine::GameObject* holderObject = world.CreateObject("CameraHolder");
            engine::GameObject* cameraObject = world.CreateObject("Main Camera", &holderObject->transform());
            // The camera has its tag and component before the holder is added, so it is there to
            // be found.
            cameraObject->SetTag("MainCamera");
            camera = cameraObject->AddComponent<engine::Camera>();
            holder = holderObject->AddComponent<CameraHolder>();
            // Following is off by default, so the holder stays where a test puts it and is not
            // drawn to the airship.
            holder->isFollowing = false;
            holder->playingTransformState = Pose({0, 20, -30}, {40, 0, 0}, 50, 25); // t = 0.5
            holder->winningTransformState = Pose({0, 8, -14}, {20, 180, 0}, 70, 25);
        }
        engine::World::SwapCurrent(outer);
        GameHooks::airship = [this] { return &airship->transform(); };
    }
    // The hook captures this fixture, so it must not outlive it.
    void TearDown() override { GameHooks::airship = nullptr; }

    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(kStep);
    }
    engine::Transform& cam() { return camera->transform(); }

    engine::World world;
    // Declared after the world, so it is built on a live world and destroyed before it.
    engine::tween::TweenSystem tweens{world};
    GameManager* gm = nullptr;
    CameraHolder* holder = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* airship = nullptr;
};

void ExpectNear(vec3 got, vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// No frame has run yet, so both must be set while the scene is being built.
TEST_F(CameraHolderTest, FindsTheMainCameraAndRegisters) {
    EXPECT_EQ(CameraHolder::instance.Get(), holder);
    EXPECT_EQ(holder->mainCamera.Get(), camera);
}

// rate x step: 0.5 covers half the way, 1 or more lands at once, 0 never moves.
TEST_F(CameraHolderTest, ShareOfTheWayPerStepIsRateTimesStepClamped) {
    struct Case {
        float rate;
        float share;
    } cases[] = {{25, 0.5f}, {50, 1}, {500, 1}, {0, 0}, {-10, 0}};
    // The share is clamped at both ends: 500 x 0.02 = 10 becomes 1, and -10 x 0.02 = -0.2 becomes
    // 0. The cases share one camera, so its pose and field of view are reset each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        cam().SetLocalPosition({0, 0, 0});
        cam().SetLocalEulerAngles({0, 0, 0});
        camera->fieldOfView = 60;
        holder->playingTransformState.smoothTimes = {c.rate};
        gm->playingState = State::Playing;
        Steps();
        ExpectNear(cam().localPosition(), vec3(0, 20, -30) * c.share);
        EXPECT_NEAR(camera->fieldOfView, 60 + (50 - 60) * c.share, 1e-3f);
        EXPECT_NEAR(cam().localEulerAngles().x, 40 * c.share, 1e-2f);
    }
}

// Blending the plain numbers 350 and 10 would give 180, with the camera facing backwards. The
// short way gives 360, which is 0.
TEST_F(CameraHolderTest, YawTurnsTheShortWayThroughZero) {
    holder->playingTransformState.rotationSteps = {{0, 10, 0}};
    cam().SetLocalEulerAngles({0, 350, 0});
    gm->playingState = State::Playing;
    Steps(); // half of the 20 degrees between 350 and 10
    float yaw = cam().localEulerAngles().y;
    // Compared through DeltaAngle, since the yaw may be read back as a hair above 0 or a hair
    // below 360.
    EXPECT_NEAR(engine::DeltaAngle(0, yaw), 0, 1e-2f) << "yaw " << yaw;
    Steps(20);
    EXPECT_NEAR(engine::DeltaAngle(10, cam().localEulerAngles().y), 0, 1e-2f);
}

TEST_F(CameraHolderTest, HoldsStillOutsideTheFourStatesWhileTheHolderFollows) {
    holder->isFollowing = true;
    // This value is itself the share per step and is not multiplied by the step length: 5 x 0.02 =
    // 0.1 would leave the holder far behind after three steps.
    holder->followingSmoothTime = 5; // clamped to 1: the holder sits on the airship
    airship->transform().SetPosition({4, 0, 12});
    cam().SetLocalPosition({1, 2, 3});
    for (State s : {State::Idle, State::Battling, State::Fighting}) {
        gm->playingState = s;
        Steps();
        ExpectNear(cam().localPosition(), {1, 2, 3});
    }
    ExpectNear(holder->transform().position(), {4, 0, 12});
}

TEST_F(CameraHolderTest, PlayingToWinningGlidesFromWhereverItIs) {
    gm->playingState = State::Playing;
    Steps(2);
    vec3 midway = cam().localPosition();
    // Two steps of one half cover 0.5 + 0.25 = 0.75 of the way, which is (0, 15, -22.5).
    ExpectNear(midway, vec3(0, 20, -30) * 0.75f);
    gm->playingState = State::Winning;
    Steps();
    // The new glide starts from that midway pose: half the way on to (0, 8, -14) is (0, 11.5,
    // -18.25).
    ExpectNear(cam().localPosition(), midway + (vec3(0, 8, -14) - midway) * 0.5f);
    Steps(30);
    ExpectNear(cam().localPosition(), {0, 8, -14});
    EXPECT_NEAR(camera->fieldOfView, 70, 1e-3f);
}

// A step that some list does not reach leaves the camera alone instead of reading past the list.
TEST_F(CameraHolderTest, StepBeyondAListKeepsThePose) {
    holder->playingTransformState.positionSteps.push_back({9, 9, 9});
    // Had the step stayed at 0, the camera would glide toward (0, 20, -30) and leave (1, 1, 1).
    holder->SetStep(1); // only the position list has a second pose
    gm->playingState = State::Playing;
    cam().SetLocalPosition({1, 1, 1});
    Steps();
    ExpectNear(cam().localPosition(), {1, 1, 1});
    holder->SetStep(-1);
    Steps();
    ExpectNear(cam().localPosition(), {1, 1, 1});
    // SetStep moves the step of the playing poses; the winning ones keep theirs.
    EXPECT_EQ(holder->winningTransformState.stepCount, 0);
}

TEST_F(CameraHolderTest, PanMovesAgainstTheDragWithinTheLimits) {
    gm->sensitivity = 25; // t = 0.5
    holder->Side_Limit = {-5, 5};
    holder->Up_Limit = {-20, 20};
    holder->transform().SetPosition({0, 7, 0});
    holder->CameraInput({4, -6});
    // Half of the drag, with its sign turned: 4 gives -2 on x, and -6 gives +3 on z. The height is
    // kept.
    ExpectNear(holder->transform().position(), {-2, 7, 3});
    holder->CameraInput({-190, 0}); // a shift of +190 wraps to -170: left, not right, to the limit
    EXPECT_NEAR(holder->transform().position().x, -5, 1e-4f);
    // By the same wrapping a shift of 400 counts as 40; half of it added to 3 gives 23, beyond the
    // limit of 20.
    holder->CameraInput({0, -400});
    EXPECT_LE(holder->transform().position().z, 20);
    EXPECT_FLOAT_EQ(holder->transform().position().y, 7);
}

TEST_F(CameraHolderTest, PannedPastTheLimitAFollowingHolderIsPulledBack) {
    gm->sensitivity = 50;
    holder->Side_Limit = {-3, 3};
    holder->isFollowing = true;
    holder->followingSmoothTime = 1;
    airship->transform().SetPosition({0, 0, 0});
    holder->CameraInput({-100, 0});
    // At sensitivity 50 the whole shift of 100 applies at once and is cut to the limit of 3.
    EXPECT_FLOAT_EQ(holder->transform().position().x, 3);
    Steps();
    EXPECT_FLOAT_EQ(holder->transform().position().x, 0);
}

TEST_F(CameraHolderTest, ShakeRidesOnTheGlideAndSettles) {
    gm->playingState = State::Playing;
    holder->playingTransformState.smoothTimes = {50}; // lands at once and stays
    Steps();
    holder->CameraShake(0.3f, 2);
    float furthest = 0;
    // Ten steps are 0.2 s. The largest distance is kept, as a single sample could catch the shake
    // near its centre. The glide lands on its pose in every step, so a shake that was not added on
    // top of it would be lost.
    for (int i = 0; i < 10; ++i) {
        Steps();
        furthest = std::max(furthest, glm::length(cam().localPosition() - vec3(0, 20, -30)));
    }
    EXPECT_GT(furthest, 0.05f);
    Steps(30);
    ExpectNear(cam().localPosition(), {0, 20, -30});
}

} // namespace
