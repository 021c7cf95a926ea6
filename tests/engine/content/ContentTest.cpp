// Content files becoming objects: templates with their own references, instances with overrides,
// event lists, models, assets, data tables and scene reloads.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/anim/Animation.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

using namespace engine;
using namespace contenttest;

namespace {

// GoogleTest builds a new fixture for each test, so changes to a world never reach the next one.
// Members are destroyed in reverse order: the world goes before the content whose templates and
// assets its objects point to.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so the tests can rely on the fixture files
        // having compiled.
        ASSERT_TRUE(content.LoadDirectory(SKY_CONTENT_FIXTURES "/good")) << content.ErrorReport();
    }
    // An unknown name is reported as a failure and gives null. Callers use the result at once, so
    // they must pass the name of a template in the fixture directory.
    GameObject* Make(const char* name) {
        const Template* t = content.FindTemplate(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? world.Instantiate(*t) : nullptr;
    }
    Content content;
    World world;
};

// The path starts below the given object, with a slash for each step down: "Barrel/Tip" is a
// grandchild.
Transform* Child(GameObject* o, const char* path) {
    return o->transform().Find(path);
}

} // namespace

TEST_F(ContentTest, EveryFixtureFileLoadsAndIsListed) {
    EXPECT_EQ(content.fileCount(), 6u);
    // The vectors are compared in order, so a new fixture template has to be added here at its
    // sorted place.
    EXPECT_EQ(content.templateNames(), (std::vector<std::string>{"Shell", "Tower", "Turret"}));
    EXPECT_EQ(content.sceneNames(), std::vector<std::string>{"Main"});
}

TEST_F(ContentTest, EachCopyOfATemplateResolvesItsReferencesToItsOwnObjects) {
    // Two copies are needed to tell a reference resolved per copy from one shared through the
    // template; with a shared one, both muzzles would be the same Transform.
    GameObject* a = Make("Turret");
    GameObject* b = Make("Turret");
    auto* ta = a->GetComponent<Turret>();
    auto* tb = b->GetComponent<Turret>();
    EXPECT_EQ(ta->muzzle.Get(), Child(a, "Barrel/Tip"));
    EXPECT_EQ(tb->muzzle.Get(), Child(b, "Barrel/Tip"));
    EXPECT_EQ(ta->counter.Get(), a->GetComponent<Counter>());
    EXPECT_EQ(tb->counter.Get(), b->GetComponent<Counter>());
    EXPECT_NE(ta->muzzle.Get(), tb->muzzle.Get());
    // Fields are in place when the world creates the component.
    EXPECT_EQ(ta->healthAtCreate, 100);
    // True only if the muzzle was already resolved when OnCreate ran, not filled in afterwards.
    EXPECT_TRUE(ta->muzzleAtCreate);
    EXPECT_EQ(a->tag(), "Target");
    EXPECT_NEAR(Child(a, "Barrel")->localEulerAngles().y, 90, 1e-3);
}

TEST_F(ContentTest, AuthoredValuesOfEveryKindArriveInTheFields) {
    GameObject* a = Make("Turret");
    auto* t = a->GetComponent<Turret>();
    // Alert differs from the field's default of Idle, so this value must have come from the file.
    EXPECT_EQ(t->mode, Mode::Alert);
    // The field holds the very Template that the content owns, not a copy of it.
    EXPECT_EQ(t->shell.ptr, content.FindTemplate("Shell"));
    ASSERT_NE(t->paint, nullptr);
    EXPECT_EQ(t->paint->name, "Steel");
    // Colour channels arrive as fractions of 255, so 128 becomes about 0.502.
    EXPECT_NEAR(t->paint->color.r, 128 / 255.0f, 1e-6);
    ASSERT_EQ(t->crew.size(), 2u); // from the data entry "crews"
    EXPECT_EQ(t->crew[1].rank, 2);
    EXPECT_EQ(t->crew[1].timer, 3.5f);
}

TEST_F(ContentTest, InstancesTakeTheirOverridesAndKeepTheirInnerReferences) {
    GameObject* tower = Make("Tower");
    GameObject* top = &Child(tower, "Top")->gameObject();
    auto* turret = top->GetComponent<Turret>();
    EXPECT_EQ(turret->health, 250);       // override on the instance root
    EXPECT_EQ(turret->mode, Mode::Alert); // the rest as the template has it
    EXPECT_EQ(turret->muzzle.Get(), Child(top, "Barrel/Tip"));
    EXPECT_EQ(Child(top, "Barrel/Tip")->localPosition().z, 3); // override below the root
    EXPECT_EQ(top->transform().localPosition().y, 5);

    auto* flag = Child(tower, "Flag")->gameObject().GetComponent<HeavyTurret>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->barrels, 4);
    // The flag sits outside the Top instance yet points to an object deep inside it.
    EXPECT_EQ(flag->muzzle.Get(), Child(top, "Barrel/Tip")); // by an id given in an override
    ASSERT_EQ(flag->spots.size(), 3u);
    // Three directions in one list: a sibling instance's root, the tower that holds the flag, and
    // the flag's own object.
    EXPECT_EQ(flag->spots[0].Get(), top);
    EXPECT_EQ(flag->spots[1].Get(), tower);
    EXPECT_EQ(flag->spots[2].Get(), &flag->gameObject());

    // An object authored inactive is built inactive, and its components wait to be created.
    GameObject* smoke = &Child(tower, "Smoke")->gameObject();
    EXPECT_FALSE(smoke->activeSelf());
    // The value -1 is the field's initial one, which OnCreate would have overwritten with the
    // health.
    EXPECT_EQ(smoke->GetComponent<Turret>()->healthAtCreate, -1);
}

TEST_F(ContentTest, ModelPartsBecomeChildrenWithMeshRenderers) {
    GameObject* shell = Make("Shell");
    ASSERT_EQ(shell->transform().childCount(), 2);
    // The ball is reached by its position among the children and the fin by its name, so the order
    // of the parts in the model counts as well.
    auto* ball = shell->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    auto* fin = Child(shell, "Fin")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(ball->mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(ball->transform().localScale(), vec3(0.3f));
    EXPECT_EQ(fin->mesh, PrimitiveMesh::Box);
    // Pointer equality: the renderer shares the published material instead of holding its own
    // copy.
    EXPECT_EQ(fin->sharedMaterial, content.FindAsset<Material>("Steel"));
}

TEST_F(ContentTest, AssetsAreFilledAndPublishedByName) {
    auto* sky = content.FindAsset<Material>("DuskSky");
    ASSERT_NE(sky, nullptr);
    // Lookup through the content and through the global Assets must end at the same object, or a
    // change made through one would not show in the other.
    EXPECT_EQ(Assets::Get().Find<Material>("DuskSky"), sky);
    EXPECT_TRUE(sky->unlit);
    EXPECT_NEAR(sky->secondColor.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(sky->secondColor.b, 64 / 255.0f, 1e-6);
    auto* star = content.FindAsset<ui::Sprite>("StarIcon");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->shape, ui::ImageShape::Star);
    auto* bob = content.FindAsset<AnimationClip>("Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->wrapMode, WrapMode::Loop);
    ASSERT_EQ(bob->tracks.size(), 1u);
    ASSERT_EQ(bob->tracks[0].keys.size(), 2u);
    EXPECT_EQ(bob->tracks[0].keys[1].value.y, 0.5f);
    ASSERT_EQ(bob->events.size(), 1u);
    EXPECT_EQ(bob->events[0].action, "Bump");
}

TEST_F(ContentTest, AuthoredEventListsCallActionsSetActiveAndPassTheInvokeArgument) {
    // Registering comes first, as it is what lets the world load "Main" by name.
    content.RegisterScenes(world);
    world.LoadSceneNow("Main");
    auto* button = world.Find("Canvas/PlayButton")->GetComponent<ui::Button>();
    button->onClick.Invoke();
    EXPECT_FALSE(world.Find("Canvas/Panel")->activeSelf());
    // The keeper is authored with a count of 5, as the reload test shows, so one click adds 2.
    EXPECT_EQ(world.Find("Keeper")->GetComponent<Counter>()->count, 7);

    GameObject* a = Make("Turret");
    // Fire invokes onFire with the turret's own object. The event list hands that argument on to
    // Take, which is why lastTaken ends up as a.
    a->GetComponent<Turret>()->Fire();
    auto* counter = a->GetComponent<Counter>();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->lastTaken, a);
}

TEST_F(ContentTest, TemplatesReachSceneObjectsByAbsolutePath) {
    content.RegisterScenes(world);
    world.LoadSceneNow("Main");
    auto* flag = world.Find("Tower1/Flag")->GetComponent<HeavyTurret>();
    // Canvas belongs to the scene and not to the tower's template, so this reference can be
    // resolved only once the tower stands in a scene.
    EXPECT_EQ(flag->target.Get(), world.Find("Canvas"));
    EXPECT_EQ(world.Find("Tower1")->transform().position().x, 10);
}

TEST_F(ContentTest, ReloadingASceneRebuildsItAsAuthored) {
    content.RegisterScenes(world);
    world.LoadSceneNow("Main");
    size_t objects = world.objectCount();
    // Both the count and the panel are moved away from their authored state, so a reload that kept
    // old objects would show up below.
    world.Find("Keeper")->GetComponent<Counter>()->count = 99;
    world.Find("Canvas/Panel")->SetActive(false);
    world.ReloadActiveScene();
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(world.activeSceneName(), "Main");
    // An equal count after the frame means that the old objects are gone and that nothing was
    // built twice.
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(world.Find("Keeper")->GetComponent<Counter>()->count, 5);
    EXPECT_TRUE(world.Find("Canvas/Panel")->activeSelf());
    EXPECT_EQ(world.FindObjectsOfType<Counter>().size(), 2u); // the keeper and the tower's turret, once each
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one. It also
// keeps the fixture directory out: the one template comes from the text below.
TEST(ContentAssetsTest, AnAssetFieldMayNameAnAssetThatCodeRegistered) {
    auto made = std::make_unique<Material>();
    made->color = Color::Red();
    // The registry takes over ownership, and the plain pointer it returns is kept for the
    // comparison. This must come before Compile, which looks up the name.
    Material* red = Assets::Get().Add<Material>("CodeMadeRed", std::move(made));
    Content content;
    content.AddFile(
        "t.json",
        R"({"template": "T", "root": {"name": "A", "components": {"Turret": {"paint": "CodeMadeRed"}}}})");
    ASSERT_TRUE(content.Compile()) << content.ErrorReport();
    World world;
    EXPECT_EQ(world.Instantiate(*content.FindTemplate("T"))->GetComponent<Turret>()->paint, red);
}
