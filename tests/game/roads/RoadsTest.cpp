// The road's rules: spots and their counters, the spot list, ambient motion, kill zones, the end
// marker and path points.

#include <gtest/gtest.h>

#include "Battle.h"
#include "DefenseLayout.h"
#include "game/roads/ArrowPathController.h"
#include "game/roads/EolController.h"
#include "game/roads/ObjectAnimation.h"
#include "game/roads/PassedObject.h"
#include "game/roads/PathPointController.h"
#include "game/roads/PathPoints.h"
#include "game/roads/StartPointController.h"

namespace {

using Spots = std::vector<engine::Ref<StartPointController>>;

// Runs the small road components in bare worlds, or in a full battle where bunkers, units and the
// airship take part, and checks them against numbers worked out by hand. A typical test sets a
// component's fields, runs frames and then reads positions, counters or flags. Randomness is made
// repeatable by seeding the world's generator or by comparing with a copy of it. ShuffleList and
// Swing are static, so their tests call them directly.
Spots MakeSpots(engine::World& w, int n) {
    Spots spots;
    for (int i = 0; i < n; ++i)
        spots.emplace_back(w.CreateObject("Spot")->AddComponent<StartPointController>());
    return spots;
}

} // namespace

// --- Spots ----------------------------------------------------------------------------------------

TEST(StartPointTest, CounterRisesByAHundredthPerSecondAndStartsAgainPastTen) {
    engine::World world;
    auto* rising = world.CreateObject("Rising")->AddComponent<StartPointController>();
    auto* nearTop = world.CreateObject("NearTop")->AddComponent<StartPointController>();
    nearTop->counter = 10 - 0.0001f; // one frame's growth (1/6000) takes it past 10
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(nearTop->counter, 0.0f) << "the frame that passes 10 leaves 0, not the excess";
    // The loop starts at 1 because one frame has already run. By the end rising has grown for 120
    // frames, 120 / 6000 = 0.02, while nearTop, reset in the first frame, has grown for only 119.
    for (int i = 1; i < 120; ++i) world.RunFrame(1.0f / 60);
    EXPECT_NEAR(rising->counter, 0.02f, 1e-5f);
    EXPECT_NEAR(nearTop->counter, 0.02f - 1.0f / 6000, 1e-5f);
}

TEST(PathPointsTest, ShuffleLeavesEmptyAndSingleListsAsTheyAre) {
    engine::World world;
    Spots empty;
    EXPECT_EQ(&PathPoints::ShuffleList(empty), &empty);
    EXPECT_TRUE(empty.empty());

    Spots one = MakeSpots(world, 1);
    StartPointController* only = one[0].Get();
    // This draws from a copy, so the world's own generator stays where it is. If the shuffle drew
    // even one number, the comparison at the end would fail.
    uint32_t before = engine::Random(world.random()).NextU32();
    Spots& result = PathPoints::ShuffleList(one);
    EXPECT_EQ(&result, &one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Get(), only);
    EXPECT_EQ(world.random().NextU32(), before) << "a single spot draws nothing from the shared generator";
}

TEST(PathPointsTest, ShuffleSwapsFromTheBackOnTheSharedGenerator) {
    engine::World world;
    Spots spots = MakeSpots(world, 6);
    Spots original = spots;
    // Seeded after the spots are made, so nothing drawn before counts and the shuffle starts from
    // the same state as replay.
    world.random().Seed(1234);
    PathPoints::ShuffleList(spots);

    // The same draws, made by hand: for k from n down to 2, j in 0..k-1, swap k-1 and j.
    engine::Random replay(1234);
    Spots expected = original;
    // Range leaves out its upper bound, so j reaches at most k - 1, and when it does the element
    // stays put. Six spots take five draws, for k from 6 down to 2; another order of draws would
    // give another list.
    for (size_t k = expected.size(); k >= 2; --k)
        std::swap(expected[k - 1], expected[static_cast<size_t>(replay.Range(0, static_cast<int>(k)))]);
    for (size_t i = 0; i < spots.size(); ++i)
        EXPECT_EQ(spots[i].Get(), expected[i].Get()) << "position " << i;
}

// One spot lies two levels down, one directly below the root, and one on an inactive object that
// must be left out. The order of the gathered list is not fixed, so both spots are searched for.
TEST(PathPointsTest, GathersTheSpotsOfItsActiveDescendants) {
    engine::World world;
    PathPoints* points = nullptr;
    StartPointController *a = nullptr, *b = nullptr;
    {
        engine::CreationScope scope(world);
        engine::GameObject* root = world.CreateObject("Points");
        points = root->AddComponent<PathPoints>();
        engine::GameObject* group = world.CreateObject("Group", &root->transform());
        a = world.CreateObject("A", &group->transform())->AddComponent<StartPointController>();
        b = world.CreateObject("B", &root->transform())->AddComponent<StartPointController>();
        engine::GameObject* hidden = world.CreateObject("Hidden", &root->transform());
        hidden->AddComponent<StartPointController>();
        hidden->SetActive(false);
    }
    world.RunFrame(1.0f / 60);
    ASSERT_EQ(points->startPointControllers.size(), 2u);
    std::vector<StartPointController*> got{points->startPointControllers[0].Get(),
                                           points->startPointControllers[1].Get()};
    EXPECT_NE(std::find(got.begin(), got.end(), a), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), b), got.end());
}

// --- Ambient motion -------------------------------------------------------------------------------

TEST(ObjectAnimationTest, SwingsFromMinusToPlusAndBackEveryTwoSecondsAtSpeedOne) {
    engine::World world;
    engine::GameObject* o = world.CreateObject("Flag");
    o->transform().SetLocalPosition({7, 3, 5});
    auto* anim = o->AddComponent<ObjectAnimation>();
    anim->isMoving = true;
    anim->movingSpeed = 1;
    anim->isMovingX = true;
    anim->movingLengthX = 2;
    anim->movingLengthZ = 9; // not a moving axis: z keeps its place

    // A frame of no length already places the object. The x of 7 is replaced, not used as the
    // middle: the swing runs about 0, from -2 at the start to 2 after one second, 0 after one and
    // a half and -2 after two.
    world.RunFrame(0); // the moment the scene is loaded
    EXPECT_NEAR(o->transform().localPosition().x, -2, 1e-4f);
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0f / 60);
    EXPECT_NEAR(o->transform().localPosition().x, 2, 1e-3f);
    for (int i = 0; i < 30; ++i) world.RunFrame(1.0f / 60);
    EXPECT_NEAR(o->transform().localPosition().x, 0, 1e-3f);
    for (int i = 0; i < 30; ++i) world.RunFrame(1.0f / 60);
    EXPECT_NEAR(o->transform().localPosition().x, -2, 1e-3f);
    EXPECT_EQ(o->transform().localPosition().y, 3);
    EXPECT_EQ(o->transform().localPosition().z, 5);
}

// The swing is a straight line up and down with a period of 2. For s 7.25 and length 4, three
// periods drop out and leave 1.25, a quarter of the way down from 4 to -4, which is 2. A negative
// length mirrors the swing.
TEST(ObjectAnimationTest, SwingTable) {
    struct Case {
        double s;
        float length, expected;
    } cases[] = {{0, 2, -2}, {0.5, 2, 0}, {1, 2, 2},   {1.5, 2, 0},
                 {2, 2, -2}, {3, 2, 2},   {1, -2, -2}, {7.25, 4, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(ObjectAnimation::Swing(c.s, c.length), c.expected, 1e-5f) << "s " << c.s;
}

TEST(ObjectAnimationTest, SpinsItsTargetAboutItsOwnAxisAndTheOwnObjectWhenUnset) {
    engine::World world;
    engine::GameObject* o = world.CreateObject("Fan");
    engine::GameObject* blade = world.CreateObject("Blade", &o->transform());
    blade->transform().SetLocalRotation(engine::AngleAxis(90, {1, 0, 0})); // its own y is the world's z
    auto* spinner = o->AddComponent<ObjectAnimation>();
    spinner->isRotating = true;
    spinner->target = &blade->transform();
    spinner->rotatingDirection = {0, 1, 0};
    auto* self = world.CreateObject("Wheel")->AddComponent<ObjectAnimation>();
    self->isRotating = true;
    self->roatatingSpeed = 90;
    auto* still = world.CreateObject("Broken")->AddComponent<ObjectAnimation>();
    still->isRotating = true;
    // A zero direction cannot be normalised: dividing by its length would fill the rotation with
    // NaN.
    still->rotatingDirection = {0, 0, 0};

    // Sixty frames make one second, so each object turns by its speed in degrees: 90 for the
    // wheel, and 50 for the blade, whose speed was left at its default.
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0f / 60);
    // The spin is multiplied on the right, which turns the blade about its own axis; on the left
    // it would turn about the parent's.
    engine::quat want = engine::AngleAxis(90, {1, 0, 0}) * engine::AngleAxis(50, {0, 1, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is held
    // against 1.
    EXPECT_NEAR(std::abs(glm::dot(blade->transform().localRotation(), want)), 1, 1e-4f);
    EXPECT_EQ(o->transform().localRotation(), engine::QuatIdentity())
        << "the holder does not spin, its target does";
    EXPECT_NEAR(std::abs(glm::dot(self->transform().rotation(), engine::AngleAxis(90, {0, 1, 0}))), 1, 1e-4f);
    engine::quat r = still->transform().rotation();
    EXPECT_FALSE(std::isnan(r.w)) << "a zero axis leaves the object as it is";
}

TEST(ObjectAnimationTest, RandomMirrorFlipsEveryLengthTogether) {
    int flipped = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::World world;
        // Seeded before the object exists, so that each round can be repeated. The random flag is
        // set only after the component was added, so the choice has to wait until then and be made
        // by the first frame.
        world.random().Seed(seed);
        auto* anim = world.CreateObject("Buoy")->AddComponent<ObjectAnimation>();
        anim->isRandomMovement = true;
        anim->movingLengthX = 1;
        anim->movingLengthY = 2;
        anim->movingLengthZ = 3;
        world.RunFrame(1.0f / 60);
        bool flip = anim->movingLengthX < 0;
        EXPECT_EQ(anim->movingLengthY, flip ? -2.0f : 2.0f);
        EXPECT_EQ(anim->movingLengthZ, flip ? -3.0f : 3.0f);
        flipped += flip ? 1 : 0;
    }
    // An even chance over 40 seeds gives about 20; the wide limits only rule out a mirror that
    // hardly ever or nearly always happens.
    EXPECT_GT(flipped, 5);
    EXPECT_LT(flipped, 35);
}

// --- Kill zone ------------------------------------------------------------------------------------

TEST(PassedObjectTest, DestroysBunkersAndKillsUnitsThatAreStillStanding) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 250, 0);
    bunker->gameObject().SetTag("cube"); // the kill zone reads bunkers by this tag
    BunkerController* wreck = b.AddBunker({0, 0, 10}, 250, 0);
    wreck->gameObject().SetTag("cube");
    TargetController* unit = b.AddUnit({10, 0, 0}, TargetType::Tank);
    TargetController* dead = b.AddUnit({10, 0, 10}, TargetType::Tank);
    // It carries the bunkers' tag but has no bunker component, so the kill zone has to cope with
    // finding none.
    engine::GameObject* crate = b.world.CreateObject("Crate");
    crate->SetTag("cube");
    crate->AddComponent<engine::BoxCollider>();
    b.Frame();
    wreck->DestroyBunker(false);
    dead->Die(true);
    // Read after the wreck and the dead unit have fallen and before the zone exists, so the rise
    // of 2 comes from the standing bunker and the standing tank.
    int counted = b.front->currentCount;

    test::Volume(b, "KillZone", {5, 0, 5}, {30, 10, 30})->AddComponent<PassedObject>();
    b.Frames(3);
    EXPECT_TRUE(bunker->isDestroyed);
    EXPECT_TRUE(unit->isDead);
    EXPECT_EQ(b.front->currentCount, counted + 2) << "the wreck and the dead unit are not counted again";
    EXPECT_FALSE(b.game->hasLost);
}

TEST(PassedObjectTest, TheAirshipPassesThroughUnharmed) {
    test::Battle b({0, 20, 0});
    b.Frame();
    test::Volume(b, "KillZone", {0, 20, 0}, {10, 10, 10})->AddComponent<PassedObject>();
    b.Frames(3);
    EXPECT_EQ(b.AirshipDamage(), 0);
    EXPECT_FALSE(b.airship->isDead);
}

// --- End marker and path points -------------------------------------------------------------------

TEST(EolControllerTest, ConfettiOnTheAirshipsFirstArrivalOnly) {
    test::Battle b({0, 20, 0});
    engine::GameObject* player = test::PlayerCollider(b);
    engine::GameObject* marker = test::Volume(b, "EndOfLevel", {0, 20, 40}, {6, 6, 6});
    auto* eol = marker->AddComponent<EolController>();
    eol->confettiHolder = b.world.CreateObject("Confetti", &marker->transform());
    eol->confettiHolder->SetActive(false);
    // It sits inside the marker under another tag, so a marker that took any collider would fire
    // here.
    engine::GameObject* stranger = test::Volume(b, "Stranger", {0, 20, 40}, {1, 1, 1});
    stranger->SetTag("Target");
    b.Frames(3);
    EXPECT_EQ(EolController::instance.Get(), eol);
    EXPECT_FALSE(eol->isTriggered) << "only the airship's collider counts";

    b.airship->transform().SetPosition({0, 20, 40});
    b.Frames(3);
    EXPECT_TRUE(eol->isTriggered);
    EXPECT_TRUE(eol->confettiHolder->activeSelf());
    // Hidden by hand, so that a second firing would show. The airship then leaves for a few
    // frames, since without leaving there would be no second arrival to test.
    eol->confettiHolder->SetActive(false);
    b.airship->transform().SetPosition({0, 20, 0});
    b.Frames(3);
    b.airship->transform().SetPosition({0, 20, 40});
    b.Frames(3);
    EXPECT_FALSE(eol->confettiHolder->activeSelf()) << "a second arrival does nothing";
    EXPECT_EQ(player->tag(), "Player");
}

TEST(PathPointTest, FiresItsEventsWithItsOwnObjectAndArrowsStartAndStop) {
    engine::World world;
    engine::GameObject* point = world.CreateObject("Point");
    auto* trigger = point->AddComponent<PathPointController>();
    std::vector<engine::GameObject*> got;
    trigger->Events.AddListener([&](engine::GameObject* o) { got.push_back(o); });
    trigger->FireTriggers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], point);

    engine::AnimationClip clip;
    clip.name = "Arrow";
    clip.wrapMode = engine::WrapMode::Loop;
    auto* arrow = world.CreateObject("Arrow")->AddComponent<ArrowPathController>();
    arrow->_animation = arrow->gameObject().AddComponent<engine::Animation>();
    arrow->_animation->clip = &clip;
    // Switched off first, so that the checks show EnableAnim both enabling the animation and
    // playing it.
    arrow->_animation->enabled(false);
    arrow->EnableAnim();
    EXPECT_TRUE(arrow->_animation->enabled());
    EXPECT_TRUE(arrow->_animation->IsPlaying());
    arrow->DisableAnim();
    EXPECT_FALSE(arrow->_animation->enabled());
    EXPECT_FALSE(arrow->_animation->IsPlaying());
    // Nothing is compared here: coming back without a crash is the whole check.
    world.CreateObject("Bare")->AddComponent<ArrowPathController>()->EnableAnim(); // no animation: nothing
}
