#include "game/airship/BombLoader.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/airship/PlayerController.h"
#include "game/sound/HelocptierSoundManager.h"

engine::Ref<BombLoader> BombLoader::instance;

SKY_REGISTER_COMPONENT(BombLoader) {
    r.Field("filledImage", &BombLoader::filledImage);
    r.Field("_animation", &BombLoader::_animation);
    r.Field("_Button", &BombLoader::_Button);
    r.Field("TimeToFill", &BombLoader::TimeToFill);
    r.Field("collection", &BombLoader::collection);
    r.Action("Starter", &BombLoader::Starter);
    r.Action("ActivateCounter", &BombLoader::ActivateCounter);
    r.Action("ResetAll", &BombLoader::ResetAll);
    r.Action("CounterIsDone", &BombLoader::CounterIsDone);
    r.Action("DoAction", &BombLoader::DoAction);
}

void BombLoader::Starter() {
    if (collection) collection->SetActive(true);
    ActivateCounter();
}

void BombLoader::ActivateCounter() {
    ResetAll();
    // One gauge: a fill already running is replaced by the new one from empty.
    if (filling_) StopRoutine(filling_);
    filling_ = StartRoutine(Fill());
}

void BombLoader::ResetAll() {
    if (filledImage) {
        filledImage->fillAmount = 0;
        filledImage->transform().SetLocalScale(engine::vec3(1, 1, 1));
    }
    if (_animation) _animation->enabled(false);
    if (_Button) _Button->enabled(false);
}

void BombLoader::SetProgress(float value, float maxValue) {
    // A fraction of the full gauge: 2 of 5 seconds gives 0.4. The last step can come out slightly
    // above 1, since time is added in whole frames.
    if (filledImage) filledImage->fillAmount = (1 / maxValue) * value;
}

void BombLoader::CounterIsDone() {
    if (_animation) _animation->enabled(true);
    if (_Button) _Button->enabled(true);
    if (HelocptierSoundManager* sound = HelocptierSoundManager::Instance.Get()) sound->PlayBombReady();
}

void BombLoader::DoAction() {
    if (PlayerController* airship = PlayerController::instance.Get()) airship->CreateBomb(airship->bigBomb);
    ActivateCounter();
}

engine::Routine BombLoader::Fill() {
    float t = 0;
    while (true) {
        // Tested before SetProgress divides by it, so a TimeToFill of zero or less ends the fill
        // at once.
        if (!(t < TimeToFill)) {
            // Cleared before finishing, so that a later ActivateCounter does not try to stop a
            // routine that has ended.
            filling_.Clear();
            CounterIsDone();
            co_return;
        }
        t += engine::time::Delta();
        SetProgress(t, TimeToFill);
        co_await engine::EndOfFrame{};
    }
}
