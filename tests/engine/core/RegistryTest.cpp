// Authored fields and actions as the content loader sees them.
#include <gtest/gtest.h>

#include "engine/core/EventList.h"
#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace engine;

namespace {
enum class Kind : int32_t { Small = 0, Big = 4 };
struct Crew {
    float timer = 10;
    int32_t rank = 0;
};
struct Tower : Component {
    float health = 100;
    Kind kind = Kind::Small;
    std::vector<Crew> crew;
    Ref<Transform> muzzle;
    int hits = 0;
    float lastDamage = 0;
    void Hit() { ++hits; }
    // Takes an argument and returns a value where Hit does neither, so registration has to accept
    // both shapes. The argument is kept in lastDamage, where the test can see it arrive.
    bool TakeDamage(float d) {
        lastDamage = d;
        return d > health;
    }
};
SKY_REGISTER_ENUM(Kind, {{"Small", 0}, {"Big", 4}});
SKY_REGISTER_RECORD(Crew) {
    r.Field("timer", &Crew::timer);
    r.Field("rank", &Crew::rank);
}
SKY_REGISTER_COMPONENT(Tower) {
    r.Field("health", &Tower::health, true);
    r.Field("kind", &Tower::kind);
    r.Field("crew", &Tower::crew);
    r.Field("muzzle", &Tower::muzzle);
    r.Action("Hit", &Tower::Hit);
    r.Action("TakeDamage", &Tower::TakeDamage);
}

// This file's type list.
void RegisterTypes() {
    SKY_ENUM(Kind);
    SKY_RECORD(Crew);
    SKY_COMPONENT(Tower);
}
[[maybe_unused]] const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
} // namespace

TEST(RegistryTest, RegisteringAgainChangesNothing) {
    size_t types = Registry::Get().components().size();
    RegisterTypes();
    RegisterTypes();
    EXPECT_EQ(Registry::Get().components().size(), types);
    EXPECT_EQ(Registry::Get().FindComponent("Tower")->fields.fields.size(), 4u);
    EXPECT_EQ(Registry::Get().FindComponent("Tower")->actions.size(), 2u);
    EXPECT_EQ(Registry::Get().FindRecord("Crew")->fields.size(), 2u);
    EXPECT_EQ(Registry::Get().FindEnum("Kind")->members.size(), 2u);
}

TEST(RegistryTest, AComponentTypeListsItsFieldsWithTheirTypes) {
    const ComponentType* t = Registry::Get().FindComponent("Tower");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FindField("health")->type->kind, ValueKind::Float);
    EXPECT_TRUE(t->FindField("health")->required);
    EXPECT_EQ(t->FindField("kind")->type->enumDesc->name, "Kind");
    const TypeDesc* crew = t->FindField("crew")->type;
    ASSERT_EQ(crew->kind, ValueKind::List);
    EXPECT_EQ(crew->element->record->name, "Crew");
    EXPECT_EQ(crew->Describe(), "list of record Crew");
    EXPECT_EQ(t->FindField("muzzle")->type->kind, ValueKind::TransformRef);
}

TEST(RegistryTest, FieldsAreWrittenThroughTheirDescriptions) {
    World world;
    const ComponentType* t = Registry::Get().FindComponent("Tower");
    GameObject* o = world.CreateObject("tower");
    Component* c = AddComponent(*o, *t);
    // Accessors take an untyped pointer, so the component pointer first goes through the type's
    // own cast rather than straight to void*.
    void* self = t->cast(c);
    *static_cast<float*>(t->FindField("health")->access(self)) = 250;
    const FieldDesc* crew = t->FindField("crew");
    void* list = crew->access(self);
    // Resize before taking an element's address: growing the vector may move its storage. Index 1
    // is then the second of two Crew entries.
    crew->type->listResize(list, 2);
    auto* second = static_cast<Crew*>(crew->type->listAt(list, 1));
    *static_cast<float*>(crew->type->element->record->FindField("timer")->access(second)) = 3;
    GameObject* barrel = world.CreateObject("barrel", &o->transform());
    // The field refers to a Transform but setRef is handed the whole object and picks out the
    // transform itself.
    EXPECT_TRUE(t->FindField("muzzle")->type->setRef(t->FindField("muzzle")->access(self), *barrel));

    auto* tower = static_cast<Tower*>(c);
    EXPECT_EQ(tower->health, 250);
    ASSERT_EQ(tower->crew.size(), 2u);
    EXPECT_EQ(tower->crew[1].timer, 3);
    EXPECT_EQ(tower->muzzle.Get(), &barrel->transform());
}

TEST(RegistryTest, EventListsCallRegisteredActionsOnLiveTargetsOnly) {
    World world;
    const ComponentType* t = Registry::Get().FindComponent("Tower");
    GameObject* o = world.CreateObject("tower");
    auto* tower = o->AddComponent<Tower>();
    EventList events;
    events.calls.push_back({Ref<GameObject>(o), t, t->FindAction("Hit"), {}, false});
    events.calls.push_back({Ref<GameObject>(o), t, t->FindAction("TakeDamage"), ActionArg(12.5f), false});
    int listened = 0;
    events.AddListener([&](GameObject*) { ++listened; });
    events.Invoke();
    EXPECT_EQ(tower->hits, 1);
    EXPECT_EQ(tower->lastDamage, 12.5f);
    EXPECT_EQ(listened, 1);
    // Destroyed at once, without a frame in between, so the second Invoke meets two dead targets.
    // The listener has no target and still runs, taking listened from 1 to 2.
    world.DestroyImmediate(o);
    events.Invoke(); // the target is gone: skipped, no crash
    EXPECT_EQ(listened, 2);
}
