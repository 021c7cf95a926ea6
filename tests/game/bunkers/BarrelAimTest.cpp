// A barrel turning toward its target: the remembered turn must give, frame after frame, exactly the
// rotation the plain turn gives, whatever moved in between, and leave a settled barrel alone.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "game/bunkers/BarrelAim.h"

namespace {

using engine::quat;
using engine::vec3;

// A unit with a barrel on top, twice: one aimed the plain way, one through BarrelAim.
struct Twin {
    engine::GameObject* unit;
    engine::GameObject* barrel;
};

Twin MakeUnit(engine::World& world) {
    Twin u{world.CreateObject("unit"), nullptr};
    u.unit->transform().SetPosition({3, 0, -2});
    u.unit->transform().SetRotation(engine::EulerToQuat({0, 40, 0}));
    u.barrel = world.CreateObject("barrel", &u.unit->transform());
    u.barrel->transform().SetLocalPosition({0, 1, 0});
    return u;
}

void PlainTurn(engine::Transform& barrel, vec3 target, float t) {
    quat look = engine::LookRotation(target - barrel.position());
    barrel.SetRotation(engine::Slerp(barrel.rotation(), look, t));
}

bool SameBits(quat a, quat b) {
    return std::memcmp(&a, &b, sizeof(quat)) == 0;
}

} // namespace

TEST(BarrelAimTest, TurnsExactlyAsThePlainTurnWhateverMoves) {
    engine::World world;
    Twin plain = MakeUnit(world), aimed = MakeUnit(world);
    engine::GameObject* elsewhere = world.CreateObject("elsewhere");
    elsewhere->transform().SetRotation(engine::EulerToQuat({0, -70, 0}));
    BarrelAim aim;
    vec3 target{10, 20, 30};
    float t = 5.0f / 60;

    struct Event {
        const char* what;
        std::function<void(Twin&)> apply; // done to both units alike
        std::function<void()> world;      // or to what both share
    };
    const std::vector<Event> events = {
        {"nothing: the barrel settles on the target", nullptr, nullptr},
        {"the target moved", nullptr, [&] { target += vec3(4, -1, 2); }},
        {"the unit drove on",
         [](Twin& u) {
             u.unit->transform().Translate({0, 0, 1});
         },
         nullptr},
        {"the unit turned on its road",
         [](Twin& u) {
             u.unit->transform().Rotate({0, 1, 0}, 15);
         },
         nullptr},
        {"another script turned the barrel",
         [](Twin& u) {
             u.barrel->transform().Rotate({1, 0, 0}, 30);
         },
         nullptr},
        {"the turret was moved to another hull",
         [&](Twin& u) { u.barrel->transform().SetParent(&elsewhere->transform(), true); }, nullptr},
        {"the turn rate changed", nullptr, [&] { t = 1; }},
    };
    for (const Event& e : events) {
        if (e.apply) {
            e.apply(plain);
            e.apply(aimed);
        }
        if (e.world) e.world();
        for (int frame = 0; frame < 200; ++frame) {
            PlainTurn(plain.barrel->transform(), target, t);
            aim.Turn(aimed.barrel->transform(), target, t);
            ASSERT_TRUE(SameBits(plain.barrel->transform().localRotation(),
                                 aimed.barrel->transform().localRotation()))
                << e.what << ", frame " << frame;
        }
    }
}

TEST(BarrelAimTest, ASettledBarrelIsLeftAloneUntilSomethingMoves) {
    engine::World world;
    Twin u = MakeUnit(world);
    engine::Transform& barrel = u.barrel->transform();
    BarrelAim aim;
    vec3 target{0, 30, 40};
    for (int frame = 0; frame < 400; ++frame) aim.Turn(barrel, target, 1); // a full turn: settled at once
    uint32_t settled = barrel.changeStamp();
    aim.Turn(barrel, target, 1);
    EXPECT_EQ(barrel.changeStamp(), settled); // no needless move for physics to notice
    aim.Turn(barrel, target + vec3(1, 0, 0), 1);
    EXPECT_NE(barrel.changeStamp(), settled);
    EXPECT_NEAR(glm::dot(barrel.forward(), glm::normalize(target + vec3(1, 0, 0) - barrel.position())), 1.0f,
                1e-5f);
}
