#pragma once
// Turns the window's events into the game's fingers, mouse and keys, and its going to the background
// and coming back into pause and resume (see AppLife).

#include <cstdint>
#include <map>

#include "app/AppLife.h"
#include "engine/core/Math.h"
#include "engine/platform/window/Window.h"
#include "engine/runtime/Runtime.h"

class EventPump {
public:
    EventPump(engine::platform::Window& window, engine::runtime::Runtime& runtime)
        : window_(window), runtime_(runtime) {}

    bool quit = false;
    bool shotRequested = false; // F12: a picture of the next frame into the data folder
    bool waitWhileAway = true;  // scripted runs keep counting their frames whatever the desktop does
    // While this says so, touches and the mouse's button do not reach the game (a run being watched
    // plays itself); keys do (Escape pauses a watch as it pauses a battle).
    bool (*handsOff)() = nullptr;

    // The events since the last picture. Away, the game draws nothing (a phone ends an app that
    // draws in the background): it waits for the platform to bring it back, showing any reminder
    // that falls due meanwhile.
    void Poll();
    void Handle(const engine::platform::WindowEvent& e);

    // The page's word that it is hidden or closing, or that the player is back (in a browser the
    // window's own events for these come only with the next picture, after the page is shown
    // again: a hidden page draws none). True when a battle waits behind the pause menu.
    bool PageAway(bool away);

    // Closing the window leaves the foreground for good: the same pause and save, once.
    void Closing();

    // The system pointer shows or hides as the game asks (the pointer overlay hides it).
    void ApplyPointer();

private:
    // Window pixels from the top left become the game's, from the bottom left.
    static engine::vec2 Game(float x, float y);
    void HandleKey(const engine::platform::WindowEvent& e);
    void HandleFinger(const engine::platform::WindowEvent& e);
    // The pointer overlay is for a mouse: a real mouse moving switches it on, a finger off (the
    // platform's mouse copies of touches never reach here). The last of a batch of events decides.
    void MousePointer(bool mouse);
    // Whether the mouse really moved: the window reports where the pointer rests when it comes
    // into it (a desktop's pointer left in the middle of the screen, or a virtual display's), and
    // that alone puts no mouse in the player's hand.
    bool MouseMoved(const engine::platform::MouseEvent& m);
    void ShowOverlay();
    void Away(bool changed);
    // Real fingers get small ids of their own from 1 up; 0 is the mouse.
    int32_t FingerId(int64_t finger);

    engine::platform::Window& window_;
    engine::runtime::Runtime& runtime_;
    std::map<int64_t, int32_t> fingers_;
    int32_t nextFinger_ = 1;
    AppLife life_;
    bool away_ = false;
    bool pointerShown_ = true;
    bool pointerSeen_ = false; // a mouse or a finger moved since the overlay was last set
    bool byMouse_ = false;
    bool mouseKnown_ = false; // a mouse position has come
    engine::vec2 lastMouse_{0, 0};
};
