#pragma once
// Game time as the frame loop advances it.
//
// Game time is scaled by `timeScale` (0 pauses it, and with it every timed wait and physics step);
// unscaled time always runs. Times are doubles so that sums of 1/60 s stay exact enough for waits.

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;         // game seconds since the world started (scaled)
    double unscaledTime = 0; // real seconds since the world started
    float deltaTime = 0;     // game seconds of this frame (the fixed step inside a fixed step)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;         // the physics step
    float maximumDeltaTime = 1.0f / 3.0f; // longest game time one frame may feed to physics
    double fixedAccumulator = 0;
    double sceneLoadTime = 0; // `time` when the active scene was loaded
    int64_t frameCount = 0;   // frames started; the frame loop is the only place it is incremented
    bool inFixedStep = false;

    double timeSinceLevelLoad() const { return time - sceneLoadTime; }
};

// Free accessors for the clock of the current world.
namespace time {
float Delta();         // deltaTime
float UnscaledDelta(); // unscaledDeltaTime
double Now();          // time
double Unscaled();     // unscaledTime
float Scale();         // timeScale
void SetScale(float scale);
float FixedDelta(); // fixedDeltaTime
double SinceLevelLoad();
int64_t FrameCount();
} // namespace time

} // namespace engine
