/*
 * Draws a texture in place of the system pointer while the component is enabled. Each drawing pass
 * first runs UpdateCursor, which flips the mouse position to a top-left origin, eases the angle
 * toward the direction of travel and rebuilds the rectangle, and then draws from those values.
 * After a win or a loss both the update and the drawing stop.
 */
#include "game/input/RotatingCursor.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/state/GameManager.h"

using engine::vec2;

engine::Ref<RotatingCursor> RotatingCursor::instance;

namespace {
// The pointer as the platform gives it: window pixels, origin bottom-left.
vec2 PointerPosition() {
    auto* input =
        engine::World::HasCurrent() ? engine::input::InputSystem::Of(engine::World::Current()) : nullptr;
    return input ? input->mousePosition() : vec2(0, 0);
}
// Degrees per call of UpdateCursor, not per second.
constexpr float kMaxTurnPerPass = 10;
} // namespace

void RotatingCursor::OnCreate() {
    instance = this;
}

void RotatingCursor::OnStart() {
    engine::Screen::showCursor = false;
    prev_position = PointerPosition();
    gameManager = GameManager::instance;
}

void RotatingCursor::OnEnable() {
    engine::Screen::showCursor = false;
    prev_position = PointerPosition();
}

void RotatingCursor::OnDisable() {
    engine::Screen::showCursor = true;
}

void RotatingCursor::OnDrawGui() {
    if (gameManager && (gameManager->hasLost || gameManager->hasWon)) return;
    UpdateCursor();
    // The drawing matrix is shared, so it is put back afterwards; otherwise later drawing would be
    // rotated too.
    glm::mat3 saved = engine::ui::gui::matrix();
    engine::ui::gui::RotateAroundPivot(textureAngle + 90 + angle, pos);
    engine::ui::gui::DrawTexture(rect, cursorTexture);
    engine::ui::gui::matrix(saved);
}

void RotatingCursor::UpdateCursor() {
    vec2 pointer = PointerPosition();
    // On a screen 1080 pixels high, a pointer y of 1000 becomes 80, and moving down now increases
    // y.
    pos = vec2(pointer.x, static_cast<float>(engine::Screen::height) - pointer.y);
    vec2 d = pos - prev_position;
    // A pointer at rest gives no direction, so the angle is kept.
    if (glm::dot(d, d) >= 1e-10f) {
        float target = std::atan2(d.y, d.x) * 57.29578f;
        // A smoothness of 0.8 covers 0.2 of the gap. From 0 toward 40 that is 8 degrees, taken
        // whole; toward 90 it is 18, which the limit cuts to 10.
        float lerped = engine::LerpAngle(angle, target, engine::Clamp01(1 - smoothness));
        float delta = engine::DeltaAngle(angle, lerped);
        if (-kMaxTurnPerPass < delta && delta < kMaxTurnPerPass)
            angle = lerped;
        else
            angle += delta > 0 ? kMaxTurnPerPass : -kMaxTurnPerPass;
    }
    prev_position = pos;
    vec2 size = cursorTexture ? cursorTexture->pixelSize : vec2(0, 0);
    rect = {pos.x - pixelsHotSpot.x, pos.y - pixelsHotSpot.y, scale * size.x, scale * size.y};
}

SKY_REGISTER_COMPONENT(RotatingCursor) {
    r.Field("cursorTexture", &RotatingCursor::cursorTexture);
    r.Field("textureAngle", &RotatingCursor::textureAngle);
    r.Field("scale", &RotatingCursor::scale);
    r.Field("pixelsHotSpot", &RotatingCursor::pixelsHotSpot);
    r.Field("smoothness", &RotatingCursor::smoothness);
}
