/*
 * Both praise texts go through one helper, which switches the object off and on and then restarts
 * its animation. A text that isn't set is skipped.
 */
#include "game/hud/PopupsController.h"

#include "engine/anim/Animation.h"
#include "engine/core/Reflect.h"

engine::Ref<PopupsController> PopupsController::instance;

SKY_REGISTER_COMPONENT(PopupsController) {
    r.Field("PerfectText", &PopupsController::PerfectText);
    r.Field("NiceText", &PopupsController::NiceText);
    r.Action("RunPerfectText", &PopupsController::RunPerfectText);
    r.Action("RunNiceText", &PopupsController::RunNiceText);
}

namespace {
void Replay(engine::GameObject* text) {
    if (!text) return;
    // Off comes first: activating an object that is already active changes nothing, so nothing
    // tied to its being enabled would run again.
    text->SetActive(false);
    text->SetActive(true);
    // Shown again while its appear animation still runs, the text starts that animation over.
    if (auto* appear = text->GetComponent<engine::Animation>()) appear->Play();
}
} // namespace

void PopupsController::RunPerfectText() {
    Replay(PerfectText.Get());
}
void PopupsController::RunNiceText() {
    Replay(NiceText.Get());
}
