// The SDL backend's events as the game sees them. Events are pushed into SDL's queue by
// hand, the way the system would deliver them, so no display or person is needed.

#include "engine/platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine::platform {
namespace {

// Opens a real window and checks how PollEvent turns SDL events into WindowEvent values. SDL video
// is started once for the suite; each test then gets its own 300 by 500 window and an emptied
// queue, pushes SDL events and drains the translated ones in order. SDL's queue belongs to the
// whole process, so the counts the tests expect hold only because of that emptying. Where no
// window can be opened the fixture's tests are skipped, while the key name test needs none.
class WindowEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already chosen in the environment. This has to come before
        // SDL_InitSubSystem, which reads the variable.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa leaves a few allocations behind when its driver is unloaded with the last
        // window, which the sanitizer build's leak check would pin on these tests: keep
        // the driver loaded until the process ends.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
    void SetUp() override {
        WindowDesc desc = OffscreenWindow(300, 500);
        std::string error;
        window = OpenWindow(desc, error);
        // A skip in SetUp also keeps the test body from running, so the tests can use window
        // without a null check.
        if (!window) GTEST_SKIP() << "no display or GL available here: " << error;
        // Pumping first moves events still held by the system into SDL's queue, where the flush
        // can reach them.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // whatever opening the window queued
    }

    // Polls until the window has nothing more to report. The order of arrival is kept, and the
    // tests index into it by position.
    std::vector<WindowEvent> Drain() {
        std::vector<WindowEvent> events;
        WindowEvent event;
        while (window->PollEvent(event)) events.push_back(event);
        return events;
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on failure, so comparing with 1 catches both. SDL copies the event, which lets a test
    // change and push the same variable again. A failed ASSERT leaves only this function, not the
    // calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::unique_ptr<Window> window;
};

TEST_F(WindowEventsTest, DrawableHasTheAskedSize) {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
}

TEST_F(WindowEventsTest, FingersKeepTheirIdAndNormalisedPlace) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    e.tfinger.pressure = 1;
    Push(e);
    // The id, y and pressure set for the first event stay in e, so the motion and the lift belong
    // to the same finger.
    e.type = SDL_FINGERMOTION;
    e.tfinger.x = 0.3f;
    e.tfinger.dx = 0.05f;
    Push(e);
    e.type = SDL_FINGERUP;
    Push(e);

    auto events = Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, WindowEventType::FingerDown);
    EXPECT_EQ(events[1].type, WindowEventType::FingerMotion);
    EXPECT_EQ(events[2].type, WindowEventType::FingerUp);
    for (const auto& event : events) EXPECT_EQ(event.finger.finger, 7);
    // Finger places stay fractions of the window: 0.25 is not turned into 75 pixels of the 300
    // wide window.
    EXPECT_FLOAT_EQ(events[0].finger.x, 0.25f);
    EXPECT_FLOAT_EQ(events[0].finger.y, 0.75f);
    EXPECT_FLOAT_EQ(events[1].finger.dx, 0.05f);
}

TEST_F(WindowEventsTest, MouseCopiesOfTouchesAreDropped) {
    // A phone reports every touch twice: as a finger and as a mouse; only the finger counts.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Push(e);
    // Type and button stay the same, so only the changed source explains why one of the two events
    // gets through.
    e.button.which = 0;
    e.button.x = 40;
    e.button.y = 60;
    Push(e);

    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, WindowEventType::MouseDown);
    EXPECT_EQ(events[0].mouse.button, MouseButton::Left);
    // Mouse places, unlike those of fingers, are not scaled to fractions: 40 stays 40.
    EXPECT_FLOAT_EQ(events[0].mouse.x, 40.0f);
    EXPECT_FLOAT_EQ(events[0].mouse.y, 60.0f);
}

TEST_F(WindowEventsTest, KeysFocusResizeAndQuitArriveInOurOwnTerms) {
    SDL_Event e{};
    struct KeyCase {
        SDL_Keycode sdl;
        Key key;
    };
    // Several SDL codes may share one Key: keypad Enter arrives as plain Enter. Caps Lock maps to
    // Unknown, and its event is still delivered rather than dropped, so the count below includes
    // it.
    const KeyCase keys[] = {{SDLK_a, Key::A},
                            {SDLK_z, Key::Z},
                            {SDLK_7, Key::Num7},
                            {SDLK_F12, Key::F12},
                            {SDLK_ESCAPE, Key::Escape},
                            {SDLK_AC_BACK, Key::Back},
                            {SDLK_KP_ENTER, Key::Enter},
                            {SDLK_CAPSLOCK, Key::Unknown}};
    for (const KeyCase& k : keys) {
        // SDL_Event is a union, so it is cleared before each new kind of event to keep fields of
        // the last one from showing through.
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k.sdl;
        Push(e);
    }
    e = SDL_Event{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_SPACE;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
    // The event carries no size of its own, its data fields being zero, so the 300 by 500 expected
    // below has to come from the window.
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    Push(e);

    auto events = Drain();
    // The 5 are the key release, focus lost, focus gained, the resize and the quit.
    ASSERT_EQ(events.size(), std::size(keys) + 5);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(KeyName(keys[i].key));
        EXPECT_EQ(events[i].type, WindowEventType::KeyDown);
        EXPECT_EQ(events[i].key.key, keys[i].key);
    }
    std::size_t n = std::size(keys);
    EXPECT_EQ(events[n].type, WindowEventType::KeyUp);
    EXPECT_EQ(events[n].key.key, Key::Space);
    EXPECT_EQ(events[n + 1].type, WindowEventType::FocusLost);
    EXPECT_EQ(events[n + 2].type, WindowEventType::FocusGained);
    EXPECT_EQ(events[n + 3].type, WindowEventType::Resized);
    EXPECT_EQ(events[n + 3].resize.width, 300); // the drawable's size, in GL pixels
    EXPECT_EQ(events[n + 3].resize.height, 500);
    EXPECT_EQ(events[n + 4].type, WindowEventType::Quit);
}

// Every way the platform takes the game from the screen, and brings it back, arrives as its own kind.
TEST_F(WindowEventsTest, GoingToTheBackgroundAndBack) {
    struct Case {
        Uint32 type;
        // Read only for SDL_WINDOWEVENT rows; the application events leave it at 0.
        Uint8 windowEvent;
        WindowEventType expected;
    };
    // Several SDL events fold into one kind: minimized and hidden both give Hidden, and restored,
    // maximized and shown all give Shown. The application's own background events stay apart as
    // Suspending and Resumed.
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, WindowEventType::Hidden},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, WindowEventType::Hidden},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, WindowEventType::Shown},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, WindowEventType::Shown},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, WindowEventType::Shown},
        {SDL_APP_WILLENTERBACKGROUND, 0, WindowEventType::Suspending},
        {SDL_APP_DIDENTERFOREGROUND, 0, WindowEventType::Resumed},
    };
    // Discards anything reported since SetUp, so that the results line up with the table.
    Drain();
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        if (c.type == SDL_WINDOWEVENT) {
            e.window.event = c.windowEvent;
        }
        Push(e);
    }
    auto events = Drain();
    // A size report may accompany a change of window state, so Resized is left out; the remaining
    // kinds must match the table in order and number.
    std::vector<WindowEventType> kinds;
    for (const WindowEvent& e : events)
        if (e.type != WindowEventType::Resized) kinds.push_back(e.type);
    std::vector<WindowEventType> expected;
    for (const Case& c : cases) expected.push_back(c.expected);
    EXPECT_EQ(kinds, expected);
}

// The loop relies on the keys being numbered from 0 without gaps up to Count. Count itself is no
// key, and asking for its name must give Unknown.
TEST(KeyTest, EveryKeyHasAName) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_STRNE(KeyName(static_cast<Key>(k)), "");
    EXPECT_STREQ(KeyName(Key::F3), "F3");
    EXPECT_STREQ(KeyName(Key::Back), "Back");
    EXPECT_STREQ(KeyName(Key::Count), "Unknown");
}

} // namespace
} // namespace engine::platform
