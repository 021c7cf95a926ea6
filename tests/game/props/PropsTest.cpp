// The helicopter rope and the hangar's hanging load.

#include <gtest/gtest.h>

#include "Battle.h"
#include "DefenseLayout.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/HangerController.h"
#include "game/props/HelcopterRope.h"
#include "game/props/HelicopterTrigger.h"

// Checks two props that act on a call: the rope takes hold of the airship at once and lifts it
// after a delay, and the hangar lets its load drop. Both tests wire the fields by hand, run frames
// first, make the call and then step time to watch what follows.
TEST(HelcopterRopeTest, FastensTheAirshipAtTheRopesEndAndLiftsHalfASecondLater) {
    test::Battle b({0, 20, 0});
    engine::AnimationClip lift;
    lift.name = "Lift";
    lift.length = 5;
    engine::GameObject* ropeObject = b.world.CreateObject("Rope");
    ropeObject->transform().SetPosition({10, 40, 0});
    auto* rope = ropeObject->AddComponent<HelcopterRope>();
    rope->_animation = ropeObject->AddComponent<engine::Animation>();
    rope->_animation->clip = &lift;
    engine::GameObject* end = b.world.CreateObject("RopeEnd", &ropeObject->transform());
    // The rope hangs at y 40 with its end 8 below, so the airship has to land at y 32; with the
    // rope at 60 the same offset gives 52.
    end->transform().SetLocalPosition({0, -8, 0});
    rope->player = &end->transform();
    b.Frame();
    ASSERT_EQ(HelcopterRope::instance.Get(), rope);

    rope->ClimbRope();
    EXPECT_EQ(b.airship->transform().parent(), &end->transform());
    EXPECT_EQ(b.airship->transform().position(), engine::vec3(10, 32, 0));
    b.Seconds(0.4);
    EXPECT_FALSE(rope->_animation->IsPlaying());
    b.Seconds(0.2);
    EXPECT_TRUE(rope->_animation->IsPlaying());

    ropeObject->transform().SetPosition({10, 60, 0}); // the rope carries it away
    b.Frame();
    EXPECT_NEAR(b.airship->transform().position().y, 52, 0.5f);
}

TEST(HangerTest, EachFallKicksTheLoadDownAndTheWheelStops) {
    // The airship is put far off so that it stays out of the load's way.
    test::Battle b({500, 20, 500});
    engine::AnimationClip turning;
    turning.name = "Wheel";
    turning.wrapMode = engine::WrapMode::Loop;
    engine::GameObject* load = b.world.CreateObject("Load");
    load->transform().SetPosition({0, 30, 0});
    load->AddComponent<engine::BoxCollider>();
    auto* body = load->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false; // only the kicks move it here
    auto* hanger = b.world.CreateObject("Hangar")->AddComponent<HangerController>();
    hanger->rb = body;
    hanger->wheelAnim = hanger->gameObject().AddComponent<engine::Animation>();
    hanger->wheelAnim->clip = &turning;
    hanger->wheelAnim->Play();
    b.Frames(3);
    EXPECT_EQ(load->transform().position().y, 30) << "hanging still";

    hanger->Fall();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NEAR(body->velocity().y, -2, 1e-5f);
    EXPECT_FALSE(hanger->wheelAnim->IsPlaying());
    EXPECT_FALSE(hanger->wheelAnim->enabled());
    hanger->Fall();
    EXPECT_NEAR(body->velocity().y, -4, 1e-5f) << "a second call adds a second kick";
    // Without gravity the two kicks give 4 units a second, so y falls from 30 to about 26; a
    // single kick would only reach 28 and fail the check.
    b.Seconds(1);
    EXPECT_LT(load->transform().position().y, 27);
}
