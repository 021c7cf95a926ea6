// Clip events: registered actions of the animated object's components, called as the clip passes them.
#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "tests/support/TestTypes.h"

using namespace engine;

namespace {
// Runs animation clips in steps of 1/60 s and checks which component actions their events call.
// EventListener offers three actions under registered names, and each appends its name to heard,
// so the order of calls can be compared. The fixture puts that listener on the same object as the
// Animation, because an event's action is looked up among that object's components. A test fills
// and starts the clip through Play, steps the world through Frames, then reads heard and
// IsPlaying.
constexpr float kFrame = 1.0f / 60;

struct EventListener : Component {
    std::vector<std::string> heard;
    float lastFloat = 0;
    bool stopOnHit = false;
    void Hit() {
        heard.push_back("Hit");
        // The stop comes from inside the event call, while other events of the same frame may
        // still be waiting.
        if (stopOnHit) GetComponent<Animation>()->Stop();
    }
    void Land(float power) {
        heard.push_back("Land");
        lastFloat = power;
    }
    void Hide() {
        heard.push_back("Hide");
        // Switches off the very object whose clip is calling this action.
        gameObject().SetActive(false);
    }
};
} // namespace

SKY_REGISTER_COMPONENT(EventListener) {
    r.Action("Hit", &EventListener::Hit);
    r.Action("Land", &EventListener::Land);
    r.Action("Hide", &EventListener::Hide);
}

static void RegisterTypes() {
    engine::RegisterAnimTypes();
    SKY_COMPONENT(EventListener);
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);

namespace {
AnimEvent Event(float time, std::string action, float floatParameter = 0) {
    AnimEvent e;
    e.time = time;
    e.action = std::move(action);
    e.floatParameter = floatParameter;
    return e;
}

struct ClipEventTest : ::testing::Test {
    World world;
    // Bound to the world when constructed, so world has to be declared before it.
    AnimationSystem animations{world};
    GameObject* rope = world.CreateObject("rope");
    Animation* animation = rope->AddComponent<Animation>();
    EventListener* listener = rope->AddComponent<EventListener>();
    AnimationClip clip;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    void Play(WrapMode wrap, std::vector<AnimEvent> events) {
        clip.length = 1;
        clip.wrapMode = wrap;
        clip.events = std::move(events);
        // The animation holds a pointer to the fixture's clip, not to a temporary, so the clip
        // stays valid for the frames that follow.
        animation->clip = &clip;
        animation->Play();
    }
};
} // namespace

TEST_F(ClipEventTest, EventsFireOnceEachAtTheirTimeIncludingTheClipsStartAndEnd) {
    Play(WrapMode::Once, {Event(0, "Hit"), Event(0.5f, "Land", 2.5f), Event(1, "Hit")});
    Frames(1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Hit"});
    // That makes 29 frames, or 0.483 s, just short of the event at 0.5 s.
    Frames(28);
    EXPECT_EQ(listener->heard.size(), 1u);
    // At 31 frames, 0.517 s, the middle event has passed.
    Frames(2);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit", "Land"}));
    EXPECT_FLOAT_EQ(listener->lastFloat, 2.5f);
    // At 91 frames the clip is well past its 1 s end, so the event placed exactly on the end must
    // have fired, and fired once.
    Frames(60);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit", "Land", "Hit"}));
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(ClipEventTest, ALoopingClipFiresItsEventsOnEveryPass) {
    Play(WrapMode::Loop, {Event(0.25f, "Hit")});
    // 181 frames are 3.017 s: the event is passed at 0.25, 1.25 and 2.25 s, and the next pass
    // would reach it at 3.25 s.
    Frames(60 * 3 + 1);
    EXPECT_EQ(listener->heard.size(), 3u);
}

TEST_F(ClipEventTest, AnEventThatStopsTheClipEndsTheFramesRemainingEvents) {
    listener->stopOnHit = true;
    // Both events share one time and so fall due in the same frame; Hit stops the clip before Land
    // gets its turn.
    Play(WrapMode::Once, {Event(0.1f, "Hit"), Event(0.1f, "Land")});
    Frames(10);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Hit"});
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(ClipEventTest, AnEventThatHidesItsObjectFreezesTheClip) {
    Play(WrapMode::Once, {Event(0.2f, "Hide"), Event(0.4f, "Hit")});
    // Without the freeze, Hit at 0.4 s would be heard around frame 24 of these 60.
    Frames(60);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Hide"});
    rope->SetActive(true);
    // 20 frames add 0.333 s to the roughly 0.2 s already played, which passes 0.4 s. A clip
    // restarted from zero would not get that far, and would call Hide again.
    Frames(20);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hide", "Hit"}));
}

TEST_F(ClipEventTest, AnEventNamingNoRegisteredActionIsIgnored) {
    // The unknown name comes first, so hearing Hit shows that it neither stops the clip nor blocks
    // later events.
    Play(WrapMode::Once, {Event(0.1f, "NoSuchAction"), Event(0.2f, "Hit")});
    Frames(20);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Hit"});
}
