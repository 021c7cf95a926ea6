// The window's loop. This is the one place where the order of a picture is written down.
//
// A picture is what the window shows once per display refresh; a frame is one World::RunFrame of
// the fixed frame time (engine/core/Frame.cpp). Each picture:
//
//   1. Owed    the real seconds since the last picture are added to the time owed, which never
//              grows past the catch-up limit (a quarter of a second): a stall, a debugger or a
//              window dragged is made up for by at most that much, never by a burst of seconds.
//   2. Due     the owed time is cut into whole frames; what is left over, less than a frame, waits
//              for the next picture. A run that plays one frame a picture (scripted, pictured) owes
//              nothing: it plays exactly one.
//   3. Steps   each frame due, in turn: the caller's step (a script's input for that frame, the
//              runtime's step, the level's end noticed on the frame it happened).
//   4. Draw    once, after the last step, even when no frame was due.
//
// Why the order matters: the game always moves in frames of the same length, the headless sim's,
// so the same input is the same game whatever the display does (a replay recorded in the window
// plays back in the sim to the same frame). Drawing after the steps shows the game where its last
// frame left it; drawing between steps would show frames the player never acts on, and stepping by
// the real time between pictures would make the game depend on the display's rate.

#include "engine/runtime/FrameLoop.h"

#include <algorithm>

namespace engine::runtime {

int FrameLoop::Due(double realSeconds) {
    if (options_.onePerPicture) return 1;
    behind_ = std::min(behind_ + realSeconds, options_.mostBehind);
    const int due = static_cast<int>(behind_ / options_.frameTime);
    behind_ -= due * static_cast<double>(options_.frameTime);
    return due;
}

int FrameLoop::Picture(double realSeconds, const std::function<void(int64_t frame)>& step,
                       const std::function<void()>& draw) {
    const int due = Due(realSeconds);
    for (int i = 0; i < due; ++i) step(++frames_);
    draw();
    return due;
}

} // namespace engine::runtime
