// The yellow pointer overlay is for a player with a mouse in hand: the pointer resting where it was
// when the window opened (a desktop's in the middle of the screen, a virtual display's) does not
// put it over the start screen's buttons; moving the mouse does, and a finger takes it away again.
#include <gtest/gtest.h>

#include <deque>

#include "app/EventPump.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using engine::platform::WindowEvent;
using engine::platform::WindowEventType;

// A window that hands out the events queued in it, and draws nothing.
class QueuedWindow final : public engine::platform::Window {
public:
    std::deque<WindowEvent> events;
    void Swap() override {}
    bool PollEvent(WindowEvent& out) override {
        if (events.empty()) return false;
        out = events.front();
        events.pop_front();
        return true;
    }
    bool WaitEvent(WindowEvent& out, int) override { return PollEvent(out); }
    void DrawableSize(int& width, int& height) const override { width = 720, height = 1280; }
    engine::platform::GlApi Api() const override { return engine::platform::GlApi::Desktop33; }
    int Samples() const override { return 0; }
    void SetTitle(const std::string&) override {}
    void SetFullscreen(bool) override {}
    bool SetResolution(int, int) override { return true; }
    bool Fullscreen() const override { return false; }
    void SetVsync(bool) override {}
    void ShowPointer(bool) override {}
};

WindowEvent Motion(float x, float y, float dx, float dy) {
    WindowEvent e;
    e.type = WindowEventType::MouseMotion;
    e.mouse.x = x, e.mouse.y = y, e.mouse.dx = dx, e.mouse.dy = dy;
    return e;
}

WindowEvent Finger(WindowEventType type) {
    WindowEvent e;
    e.type = type;
    e.finger.finger = 7, e.finger.x = 0.5f, e.finger.y = 0.8f;
    return e;
}

} // namespace

TEST(PointerOverlayTest, ShowsForAMouseThatMovesNotForThePointerRestingWhereTheWindowOpened) {
    engine::runtime::Runtime runtime{{.headless = true, .seed = 1}};
    engine::GameObject* overlay = runtime.world().CreateObject("MouseCursor");
    overlay->SetActive(false);
    QueuedWindow window;
    EventPump pump(window, runtime);
    struct Step {
        const char* what;
        WindowEvent event;
        bool shown;
    };
    const Step steps[] = {
        {"the pointer's place as the window opens", Motion(360, 640, 0, 0), false},
        {"reported again, still not moved", Motion(360, 640, 0, 0), false},
        {"the mouse moves", Motion(372, 630, 12, -10), true},
        {"a finger touches the screen", Finger(WindowEventType::FingerDown), false},
        {"the finger is lifted", Finger(WindowEventType::FingerUp), false},
        {"the mouse moves again, its motion unreported", Motion(380, 600, 0, 0), true},
    };
    for (const Step& step : steps) {
        window.events.push_back(step.event);
        pump.Poll();
        EXPECT_EQ(overlay->activeSelf(), step.shown) << step.what;
    }
}
