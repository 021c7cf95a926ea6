#include "game/tutorial/MarchGate.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/state/GameManager.h"
#include "game/tutorial/FTUE_Manager.h"

engine::Ref<MarchGate> MarchGate::instance;

bool MarchGate::Holding() {
    MarchGate* gate = instance.Get();
    if (!gate || gate->released_ || !gate->isActiveAndEnabled()) return false;
    FTUE_Manager* tutorial = FTUE_Manager::instance.Get();
    engine::GameObject* lesson = gate->lesson.Get();
    if (!tutorial || !tutorial->FirstTime || !lesson) return false;
    if (lesson->activeInHierarchy()) gate->released_ = true;
    GameManager* game = GameManager::instance.Get();
    if (game && game->HasStarted() && gate->startedAt_ < 0) gate->startedAt_ = engine::time::Now();
    if (gate->startedAt_ >= 0 && engine::time::Now() - gate->startedAt_ >= gate->holdSeconds)
        gate->released_ = true;
    return !gate->released_;
}

SKY_REGISTER_COMPONENT(MarchGate) {
    r.Field("lesson", &MarchGate::lesson);
    r.Field("holdSeconds", &MarchGate::holdSeconds);
}
