/*
 * Writes the level number into a single label, once, after the save is loaded; later changes of
 * the level are not followed.
 */
#include "game/canvas/MainCanvasIndivisualLevel.h"

#include "engine/core/Reflect.h"
#include "engine/platform/NumberText.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;

void MainCanvasIndivisualLevel::OnStart() {
    StartRoutine(Starting());
}

Routine MainCanvasIndivisualLevel::Starting() {
    // The level number is read only after this wait; without a game manager the label shows level
    // 1.
    co_await WaitUntil{[] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
    int32_t levelNo = GameManager::instance ? GameManager::instance->levelNo : 1;
    if (levelText) levelText->SetText("Lv:" + platform::IntegerText(levelNo));
}

SKY_REGISTER_COMPONENT(MainCanvasIndivisualLevel) {
    r.Field("levelText", &MainCanvasIndivisualLevel::levelText);
    r.Field("scoreText", &MainCanvasIndivisualLevel::scoreText);
    r.Field("scoreAnimation", &MainCanvasIndivisualLevel::scoreAnimation);
}
