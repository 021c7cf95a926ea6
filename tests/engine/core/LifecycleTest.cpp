// The order in which the engine calls components, and what inactive or disabled ones miss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
// One log for all the components here, so a test can compare the order of calls across several
// objects.
std::vector<std::string> gCalls;

struct Recorder : Component {
    std::string id = "r";
    int value = 0;
    // Stays at -1 until OnCreate runs, then holds what value was at that moment.
    int valueAtCreate = -1;
    void OnCreate() override {
        valueAtCreate = value;
        gCalls.push_back(id + ".create");
    }
    void OnEnable() override { gCalls.push_back(id + ".enable"); }
    void OnDisable() override { gCalls.push_back(id + ".disable"); }
    void OnStart() override { gCalls.push_back(id + ".start"); }
    void OnUpdate() override { gCalls.push_back(id + ".update"); }
    void OnLateUpdate() override { gCalls.push_back(id + ".late"); }
    void OnFixedUpdate() override { gCalls.push_back(id + ".fixed"); }
    void OnDestroy() override { gCalls.push_back(id + ".destroy"); }
};

struct Routined : Component {
    void OnStart() override { StartRoutine(Loop()); }
    void OnUpdate() override { gCalls.push_back("update"); }
    void OnLateUpdate() override { gCalls.push_back("late"); }
    void OnFixedUpdate() override { gCalls.push_back("fixed"); }
    Routine Loop() {
        // Each pass takes one frame: NextFrame resumes between update and late update, EndOfFrame
        // after late update. The loop has no end of its own and lasts as long as its component.
        for (;;) {
            co_await NextFrame();
            gCalls.push_back("routine");
            co_await EndOfFrame();
            gCalls.push_back("endOfFrame");
        }
    }
};

struct FrameTest : ::testing::Test {
    // The log is global and outlives each test, so it must be emptied before the next.
    void SetUp() override { gCalls.clear(); }
    World world;
};
} // namespace

TEST_F(FrameTest, AFrameRunsFixedStepsUpdateRoutinesLateAndEndOfFrameInThatOrder) {
    world.CreateObject("o")->AddComponent<Routined>();
    world.RunFrame(1.0f / 60); // start; 1/60 s is not yet a physics step
    // Drops what the first frame logged, leaving one settled frame to compare.
    gCalls.clear();
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"fixed", "update", "routine", "late", "endOfFrame"}));
}

TEST_F(FrameTest, PhysicsStepsAtFiftyHertzSkipEverySixthFrameAtSixtyFps) {
    std::vector<int> framesWithStep;
    struct Counter : Component {
        // Has no initial value, so it must be set before the first frame can call OnFixedUpdate.
        int* steps;
        void OnFixedUpdate() override { ++*steps; }
    };
    int steps = 0;
    world.CreateObject("o")->AddComponent<Counter>()->steps = &steps;
    for (int f = 0; f < 13; ++f) {
        int before = steps;
        world.RunFrame(1.0f / 60);
        if (steps > before) framesWithStep.push_back(f);
    }
    // A step is due every 0.02 s and a frame lasts 1/60 s, so after frame f the steps due are (f +
    // 1) * 50 / 60, rounded down. Frame 0 gives 0.83 and no step; frame 1 gives 1.67 and the
    // first. Frame 5 lands exactly on 5, frame 6 gives 5.83 and adds none, and frame 12 gives
    // 10.83 after 10. Frames 5 and 11 sit right on a boundary, so time lost to rounding would push
    // their step into the next frame.
    EXPECT_EQ(framesWithStep, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
}

TEST_F(FrameTest, FieldsSetInACreationScopeAreSeenByOnCreate) {
    Recorder* r;
    {
        // While the scope is open the hooks are held back; they run when it closes at the end of
        // the block. Without it, AddComponent would call OnCreate before value could be set.
        CreationScope scope(world);
        r = world.CreateObject("o")->AddComponent<Recorder>();
        r->value = 42;
        EXPECT_TRUE(gCalls.empty());
    }
    EXPECT_EQ(r->valueAtCreate, 42);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(FrameTest, StartComesOnceBeforeTheFirstUpdate) {
    world.CreateObject("o")->AddComponent<Recorder>();
    world.RunFrame(1.0f / 60);
    world.RunFrame(1.0f / 60);
    // The first frame has no fixed step, since 1/60 s is less than 0.02 s. The second brings the
    // total to 0.033 s, so one step runs ahead of its update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late",
                                                "r.fixed", "r.update", "r.late"}));
}

TEST_F(FrameTest, DisabledComponentsAndHiddenChildrenGetNoFrameCalls) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", &parent->transform());
    auto* inChild = child->AddComponent<Recorder>();
    // The id is set after AddComponent, so the create and enable calls were logged under "r"; the
    // clear below removes them.
    inChild->id = "child";
    auto* disabled = world.CreateObject("other")->AddComponent<Recorder>();
    disabled->id = "off";
    disabled->enabled(false);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Hiding the parent leaves the child's own flag alone, which is how the child comes back when
    // the parent does.
    EXPECT_TRUE(child->activeSelf());
    gCalls.clear();
    world.RunFrame(1.0f / 60);
    EXPECT_TRUE(gCalls.empty());

    parent->SetActive(true);
    world.RunFrame(1.0f / 60);
    // The child's start was still waiting, as it had not yet been through a visible frame. This is
    // the second frame, so a step is due too. Nothing from "off" appears, because its component is
    // still disabled.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child.enable", "child.start", "child.fixed", "child.update",
                                                "child.late"}))
        << "order of fixed and update within the frame is fixed: here the step comes first";
}

TEST_F(FrameTest, AComponentOnAnObjectCreatedInactiveIsCreatedWhenFirstShown) {
    GameObject* o;
    Recorder* r;
    {
        CreationScope scope(world);
        o = world.CreateObject("o");
        r = o->AddComponent<Recorder>();
        // Hidden before the scope closes, so when the held-back hooks would run the object is
        // inactive and OnCreate goes on waiting.
        o->SetActive(false);
    }
    EXPECT_TRUE(gCalls.empty());
    o->SetActive(true);
    // No frame has run: showing the object calls create and enable at once.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.create", "r.enable"}));
    (void)r;
}

TEST_F(FrameTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadGoneAfter) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool stillThereAfterCall = false;
        void OnUpdate() override {
            if (!victim) return;
            Destroy(victim);
            // Reads the victim right after Destroy, which is valid because the object lasts until
            // the end of the frame.
            stillThereAfterCall = victim->GetComponent<Recorder>() != nullptr;
            // Keeps a later update from touching an object that is gone by then.
            victim = nullptr;
        }
    };
    GameObject* victim = world.CreateObject("victim");
    victim->AddComponent<Recorder>();
    Ref<GameObject> ref(victim);
    Ref<Recorder> compRef(victim->GetComponent<Recorder>());
    auto* k = world.CreateObject("k")->AddComponent<Killer>();
    k->victim = victim;
    world.RunFrame(1.0f / 60);
    EXPECT_TRUE(k->stillThereAfterCall);
    // From here on the raw victim pointer must not be used; the Refs can still be asked and read
    // as false.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(gCalls.back(), "r.destroy");
}

TEST_F(FrameTest, DestroyAfterADelayCountsGameTime) {
    GameObject* o = world.CreateObject("o");
    Ref<GameObject> ref(o);
    world.Destroy(o, 0.5f);
    // At 1/60 s a frame, 29 frames make 0.483 s and the object is still there. The 30th reaches
    // 0.5 s and removes it.
    for (int i = 0; i < 29; ++i) world.RunFrame(1.0f / 60);
    EXPECT_TRUE(ref);
    world.RunFrame(1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(FrameTest, ComponentLookupsWalkChildrenAndParents) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", &a->transform());
    GameObject* c = world.CreateObject("c", &b->transform());
    auto* deep = c->AddComponent<Recorder>();
    auto* top = a->AddComponent<Routined>();
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), deep);
    EXPECT_EQ(c->GetComponentInParent<Routined>(), top);
    // Hiding b hides c as well, though c's own flag is still on. The plain lookup then passes over
    // the Recorder, while the one given true finds it.
    b->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), deep);
    // Finding by path still works through the hidden b.
    EXPECT_EQ(world.Find("a/b/c"), c);
}

TEST_F(FrameTest, ATreeDestroyedBeforeItsFirstFrameNeverStarts) {
    GameObject* root = world.CreateObject("level");
    for (int i = 0; i < 200; ++i) {
        auto* r = world.CreateObject("unit", &root->transform())->AddComponent<Recorder>();
        r->id.assign(1, 'u'); // not = "u": GCC 12 warns falsely (-Wrestrict) on that one here
    }
    // Naming the root is enough: the 200 units go with it, as the object count of 0 below
    // confirms.
    world.Destroy(root);
    gCalls.clear();
    world.RunFrame(1.0f / 60); // the destroy happens at the end of this frame, after the starts
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(world.objectCount(), 0u);
    GameObject* again = world.CreateObject("again");
    again->AddComponent<Recorder>();
    // Unlike Destroy, this does not wait for the end of the frame, so the start still pending must
    // be dropped with the object. Clearing the log afterwards leaves just what the next frame
    // calls.
    world.DestroyImmediate(again); // pending start, gone before the frame
    gCalls.clear();
    world.RunFrame(1.0f / 60);
    EXPECT_TRUE(gCalls.empty());
}

// A component that shows or hides another object the moment it is enabled or disabled: the
// activation walk must survive being entered again from a hook, at any depth of the tree.
struct Toggler : Component {
    Ref<GameObject> other; // a handle: at teardown the other object may already be gone
    // The check for other is needed from the beginning: AddComponent enables the component before
    // the test has assigned the handle.
    void OnEnable() override {
        if (other) other->SetActive(true);
    }
    void OnDisable() override {
        if (other) other->SetActive(false);
    }
};

TEST_F(FrameTest, HooksThatSwitchOtherObjectsDuringActivationReachTheWholeTree) {
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", &root->transform());
    GameObject* leaf = world.CreateObject("leaf", &mid->transform());
    GameObject* far = world.CreateObject("far");
    GameObject* farChild = world.CreateObject("farChild", &far->transform());
    auto* farRecorder = farChild->AddComponent<Recorder>();
    farRecorder->id = "far";
    auto* leafRecorder = world.CreateObject("leafChild", &leaf->transform())->AddComponent<Recorder>();
    leafRecorder->id = "leaf";
    // The Toggler sits halfway down the tree, so far is switched while the walk from root still
    // has leaf ahead of it.
    mid->AddComponent<Toggler>()->other = far;
    for (int round = 0; round < 3; ++round) { // the walk's buffers are reused from round to round
        gCalls.clear();
        root->SetActive(false);
        // The two go inactive in different ways: far has its own flag switched off by the hook,
        // while the leaf's recorder is inactive only because root is hidden.
        EXPECT_FALSE(far->activeSelf());
        EXPECT_FALSE(leafRecorder->isActiveAndEnabled());
        root->SetActive(true);
        EXPECT_TRUE(far->activeSelf());
        EXPECT_TRUE(farRecorder->isActiveAndEnabled());
        EXPECT_TRUE(leafRecorder->isActiveAndEnabled());
        // Parents come before children both ways. The walk reaches mid, whose hook switches far
        // and finishes that inner walk, and then goes on to leaf; so "far" is logged ahead of
        // "leaf" when hiding and when showing.
        EXPECT_EQ(gCalls,
                  (std::vector<std::string>{"far.disable", "leaf.disable", "far.enable", "leaf.enable"}));
    }
}
