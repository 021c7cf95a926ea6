#include "app/EventPump.h"

#include <cstdio>

#include "app/ScriptPlayer.h"
#include "engine/core/Screen.h"
#include "engine/platform/Notifications.h"
#include "game/screens/PauseMenu.h"

using engine::platform::WindowEventType;

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif
} // namespace

void EventPump::Poll() {
    engine::platform::WindowEvent event;
    while (window_.PollEvent(event)) Handle(event);
    while (away_ && waitWhileAway && !quit) {
        if (window_.WaitEvent(event, 1000)) Handle(event);
        engine::notifications::ShowDue();
    }
    engine::notifications::ShowDue();
    ShowOverlay();
}

engine::vec2 EventPump::Game(float x, float y) {
    return GamePoint(x, y);
}

void EventPump::Handle(const engine::platform::WindowEvent& e) {
    engine::input::InputSystem& in = runtime_.input();
    switch (e.type) {
    case WindowEventType::Quit:
        quit = true;
        break;
    case WindowEventType::FocusLost:
    case WindowEventType::FocusGained:
        Away(life_.Report(AppLife::Reason::Unfocused, e.type == WindowEventType::FocusLost));
        break;
    case WindowEventType::Hidden:
        // In a browser the page says when it is hidden and when the player is back (PageAway).
        if (!kBrowser) Away(life_.Report(AppLife::Reason::Hidden, true));
        break;
    case WindowEventType::Shown:
        if (!kBrowser) Away(life_.Shown());
        break;
    case WindowEventType::Suspending:
    case WindowEventType::Resumed:
        Away(life_.Report(AppLife::Reason::Suspended, e.type == WindowEventType::Suspending));
        break;
    case WindowEventType::Resized:
        // A resize or a turned phone: the touches that follow are in the new size's pixels.
        window_.DrawableSize(engine::Screen::width, engine::Screen::height);
        break;
    case WindowEventType::KeyDown:
    case WindowEventType::KeyUp:
        HandleKey(e);
        break;
    case WindowEventType::MouseDown:
    case WindowEventType::MouseUp:
        if (handsOff && handsOff()) break;
        if (e.mouse.button == engine::platform::MouseButton::Left)
            in.MouseButton(e.type == WindowEventType::MouseDown, Game(e.mouse.x, e.mouse.y));
        break;
    case WindowEventType::MouseMotion:
        in.MouseMove(Game(e.mouse.x, e.mouse.y));
        if (MouseMoved(e.mouse)) MousePointer(true);
        break;
    case WindowEventType::FingerDown:
    case WindowEventType::FingerMotion:
    case WindowEventType::FingerUp:
        HandleFinger(e);
        break;
    default:
        break;
    }
}

void EventPump::HandleKey(const engine::platform::WindowEvent& e) {
    engine::input::InputSystem& in = runtime_.input();
    if (e.type == WindowEventType::KeyUp) {
        if (auto k = GameKey(e.key.key)) in.KeyUp(*k);
        return;
    }
    // Escape and a phone's back button pause a battle (or resume it); elsewhere they quit (a page
    // cannot: it would stand frozen, so there they do nothing more).
    if ((e.key.key == engine::platform::Key::Escape || e.key.key == engine::platform::Key::Back) &&
        !e.key.repeat && !PauseMenu::Back() && !kBrowser)
        quit = true;
    if (e.key.key == engine::platform::Key::F12 && !e.key.repeat) shotRequested = true;
    if (auto k = GameKey(e.key.key); k && !e.key.repeat) in.KeyDown(*k);
}

void EventPump::HandleFinger(const engine::platform::WindowEvent& e) {
    engine::input::InputSystem& in = runtime_.input();
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    const engine::vec2 at = Game(e.finger.x * w, e.finger.y * h);
    // Hands off: a finger that was already down may still come up, nothing else gets through.
    if (handsOff && handsOff() &&
        (e.type != WindowEventType::FingerUp || !fingers_.contains(e.finger.finger)))
        return;
    if (e.type == WindowEventType::FingerDown) {
        in.TouchDown(FingerId(e.finger.finger), at);
        MousePointer(false);
    } else if (e.type == WindowEventType::FingerMotion) {
        in.TouchMove(FingerId(e.finger.finger), at);
    } else {
        in.TouchUp(FingerId(e.finger.finger), at);
        fingers_.erase(e.finger.finger);
    }
}

bool EventPump::PageAway(bool away) {
    // Back: what fell due meanwhile is shown before coming back cancels the reminders.
    if (!away) engine::notifications::ShowDue();
    Away(life_.Report(AppLife::Reason::Hidden, away));
    return PauseMenu::IsPaused();
}

void EventPump::Closing() {
    life_.Report(AppLife::Reason::Suspended, true);
    Away(true);
}

void EventPump::ApplyPointer() {
    if (pointerShown_ == engine::Screen::showCursor) return;
    pointerShown_ = engine::Screen::showCursor;
    window_.ShowPointer(pointerShown_);
}

bool EventPump::MouseMoved(const engine::platform::MouseEvent& m) {
    const engine::vec2 at{m.x, m.y};
    const bool moved = m.dx != 0 || m.dy != 0 || (mouseKnown_ && at != lastMouse_);
    mouseKnown_ = true;
    lastMouse_ = at;
    return moved;
}

void EventPump::MousePointer(bool mouse) {
    pointerSeen_ = true;
    byMouse_ = mouse;
}

void EventPump::ShowOverlay() {
    if (!pointerSeen_) return;
    pointerSeen_ = false;
    engine::GameObject* overlay = runtime_.world().Find("MouseCursor");
    if (overlay && overlay->activeSelf() != byMouse_) overlay->SetActive(byMouse_);
}

void EventPump::Away(bool changed) {
    if (!changed || life_.away() == away_) return;
    away_ = life_.away();
    std::fprintf(stderr,
                 away_ ? "skyraid: in the background: paused and saved\n" : "skyraid: back: resumed\n");
    SendAway(runtime_.world(), &runtime_.input(), away_);
}

int32_t EventPump::FingerId(int64_t finger) {
    auto [it, added] = fingers_.try_emplace(finger, 0);
    if (added) it->second = nextFinger_++;
    return it->second;
}
