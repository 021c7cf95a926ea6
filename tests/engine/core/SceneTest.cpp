// Scene loading and the objects that survive it.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
// The persistent-singleton pattern the game's managers follow.
struct Keeper : Component {
    // Static, so it outlasts any one World; as a Ref it reads as empty once its target is
    // destroyed.
    static Ref<Keeper> instance;
    void OnCreate() override {
        // Runs before the duplicate check, so a second Keeper is also kept across loads and has to
        // destroy itself below.
        gameObject().world().DontDestroyOnLoad(&gameObject());
        if (!instance)
            instance = this;
        else
            gameObject().world().Destroy(&gameObject());
    }
};
Ref<Keeper> Keeper::instance;

struct Plain : Component {};
} // namespace

TEST(SceneTest, ReloadKeepsExactlyOneOfEachPersistentSingleton) {
    // Drops whatever an earlier run in the same process may have left in the static.
    Keeper::instance = nullptr;
    World world;
    world.RegisterScene("level", [](World& w) {
        w.CreateObject("GameManager")->AddComponent<Keeper>();
        w.CreateObject("Canvas")->AddComponent<Plain>();
    });
    world.LoadSceneNow("level");
    Keeper* first = Keeper::instance.Get();
    ASSERT_NE(first, nullptr);
    for (int reload = 0; reload < 3; ++reload) {
        world.ReloadActiveScene();
        // Two frames give the reload, and then the duplicate Keeper's own Destroy, time to finish
        // before objects are counted.
        world.RunFrame(1.0f / 60);
        world.RunFrame(1.0f / 60);
        EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<Plain>().size(), 1u);
        // A count of one isn't enough: the survivor must be the original, not its replacement.
        EXPECT_EQ(Keeper::instance.Get(), first);
    }
}

TEST(SceneTest, LoadingASceneResetsTimeSinceLevelLoad) {
    World world;
    world.RegisterScene("s", [](World&) {});
    world.LoadSceneNow("s");
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0f / 60);
    EXPECT_NEAR(world.clock().timeSinceLevelLoad(), 1.0, 1e-6);
    // Unlike LoadSceneNow, this takes effect during the next frame, and that frame's 1/60 s must
    // not be counted either.
    world.LoadScene("s");
    world.RunFrame(1.0f / 60);
    EXPECT_NEAR(world.clock().timeSinceLevelLoad(), 0.0, 1e-9);
}

TEST(SceneTest, TemplatesInstantiateUnderAParentAtTheirLocalPoseOrAtAGivenPose) {
    World world;
    FunctionTemplate bomb("bomb", [](World& w, Transform* parent) {
        GameObject* o = w.CreateObject("bomb", parent);
        o->transform().SetLocalPosition({0, -1, 0});
        w.CreateObject("fins", &o->transform());
        return o;
    });
    GameObject* holder = world.CreateObject("holder");
    holder->transform().SetPosition({10, 20, 30});
    GameObject* a = world.Instantiate(bomb, &holder->transform());
    // The template's local offset of -1 is applied under the holder: 20 - 1 = 19.
    EXPECT_EQ(a->transform().position(), vec3(10, 19, 30));
    EXPECT_EQ(a->transform().childCount(), 1);
    GameObject* b = world.Instantiate(bomb, vec3(1, 2, 3), QuatIdentity());
    EXPECT_EQ(b->transform().parent(), nullptr);
    // The given pose replaces the template's own offset instead of adding to it, so y is 2, not 1.
    EXPECT_EQ(b->transform().position(), vec3(1, 2, 3));
}
