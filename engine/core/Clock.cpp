/*
 * Forwards each call to the clock of World::Current(), fetched anew every time, so the values
 * follow whichever world is current.
 */
#include "engine/core/Clock.h"

#include "engine/core/World.h"

namespace engine::time {

float Delta() {
    return World::Current().clock().deltaTime;
}
float UnscaledDelta() {
    return World::Current().clock().unscaledDeltaTime;
}
double Now() {
    return World::Current().clock().time;
}
double Unscaled() {
    return World::Current().clock().unscaledTime;
}
float Scale() {
    return World::Current().clock().timeScale;
}
void SetScale(float scale) {
    // Negative scales become 0, so game time can pause but not run backwards: -0.5 stores 0.
    World::Current().clock().timeScale = scale < 0 ? 0 : scale;
}
float FixedDelta() {
    return World::Current().clock().fixedDeltaTime;
}
double SinceLevelLoad() {
    return World::Current().clock().timeSinceLevelLoad();
}
int64_t FrameCount() {
    return World::Current().clock().frameCount;
}

} // namespace engine::time
