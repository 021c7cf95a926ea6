#pragma once
// The game's life in front and in the background, as the platform reports it. The game is away while
// its window has lost the focus, is minimised or hidden, or the system is about to suspend it; it is
// back once none of these holds. Going away pauses play and saves at once (a phone may end a
// backgrounded app without another word); coming back resumes where it was.

#include <cstdint>

namespace engine {
class World;
namespace input {
class InputSystem;
}
} // namespace engine

class AppLife {
public:
    enum class Reason : uint8_t { Unfocused = 1, Hidden = 2, Suspended = 4 };

    // One report from the platform; true when the game went away or came back because of it.
    bool Report(Reason reason, bool holds);
    // A window shown again is in front: it is neither hidden nor unfocused any more.
    bool Shown();
    bool away() const { return reasons_ != 0; }

private:
    uint8_t reasons_ = 0;
};

// What going away does to the game: the fingers and held keys let go, the sound silenced, time
// stopped and input off, the save written now, and every component told (the reminders are
// scheduled there). Coming back undoes the pause and tells every component again.
void SendAway(engine::World& world, engine::input::InputSystem* input, bool away);
