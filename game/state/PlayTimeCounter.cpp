#include "game/state/PlayTimeCounter.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/NumberText.h"
#include "game/save/SaveData.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;
using platform::FixedText;

Ref<PlayTimeCounter> PlayTimeCounter::instance;

namespace {
float GameTime() {
    return static_cast<float>(time::Now());
}
} // namespace

void PlayTimeCounter::OnCreate() {
    World::Current().DontDestroyOnLoad(&gameObject());
    if (!instance)
        instance = this;
    else
        Destroy(&gameObject()); // the first counter keeps counting across levels
}

// Both guards keep the count single: a repeated call would start a second EverySecond loop and
// count double, and a copy that did not get the instance slot must not count at all.
void PlayTimeCounter::Starter() {
    if (hasStarted || instance.Get() != this) return;
    startTime = GameTime();
    isTesting = GameManager::instance && GameManager::instance->isTesting;
    saveManager = SaveManager::instance;
    if (_canvas) _canvas->enabled(isTesting);
    StartRoutine(EverySecond());
    hasStarted = true;
}

float PlayTimeCounter::GetRunTime() const {
    return GameTime() - startTime;
}

// The record is looked up afresh each second: every load replaces the save manager's record.
Routine PlayTimeCounter::EverySecond() {
    for (;;) {
        if (saveManager && saveManager->activeSave.playerSaveData) {
            int32_t& totalSeconds = saveManager->activeSave.playerSaveData->totalSeconds;
            if (totalSeconds < kMostPlaySeconds) totalSeconds += 1; // stops, never wraps
            if (AllPlayTime) AllPlayTime->SetText("TPT: " + platform::IntegerText(totalSeconds / 60, 2));
        }
        co_await Wait{1};
    }
}

void PlayTimeCounter::OnUpdate() {
    if (!isTesting) return;
    float t = GameTime() - startTime;
    runTime = t;
    inMenutes = 0;
    // Splits off whole minutes: 135 seconds go round twice and leave inMenutes at 2 and t at 15.
    while (t >= 60) {
        t -= 60;
        inMenutes += 1;
    }
    Seconde = t;
    SecondesString = FixedText(Seconde, 0);
    if (Seconde < 9.5f) SecondesString = "0" + SecondesString;
    if (Sesstion) Sesstion->SetText(FixedText(inMenutes, 0, 2) + ":" + SecondesString);
}

SKY_REGISTER_COMPONENT(PlayTimeCounter) {
    r.Field("Sesstion", &PlayTimeCounter::Sesstion);
    r.Field("AllPlayTime", &PlayTimeCounter::AllPlayTime);
    r.Field("_canvas", &PlayTimeCounter::_canvas);
    r.Action("Starter", &PlayTimeCounter::Starter);
}
