#pragma once
// A pointer overlay for mouse builds: the system pointer is hidden and a picture drawn in its place
// turns, smoothly and at most 10 degrees per drawing pass, toward the way the pointer moves. It
// disappears once the level is won or lost.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

class GameManager;

class RotatingCursor : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<RotatingCursor> instance;
    engine::ui::Sprite* cursorTexture = nullptr;
    float textureAngle = 0;
    float scale = 1;
    engine::vec2 pixelsHotSpot{0, 0};
    float smoothness = 0.8f;
    engine::vec2 pos{0, 0}; // pixels, origin top-left
    engine::ui::gui::Rect rect;
    float angle = 0;
    engine::vec2 prev_position{0, 0};
    engine::Ref<GameManager> gameManager;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;  // switched on again: the system pointer hides again
    void OnDisable() override; // the system pointer comes back
    void OnDrawGui() override;

private:
    void UpdateCursor();
};
