#include "game/progression/FillabeImageController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "game/progression/SavedPlayer.h"

SKY_REGISTER_COMPONENT(FillabeImageController) {
    r.Field("_back", &FillabeImageController::_back);
    r.Field("_fore", &FillabeImageController::_fore);
    r.Field("_foreText", &FillabeImageController::_foreText);
    r.Field("collection", &FillabeImageController::collection);
    r.Field("fillValue", &FillabeImageController::fillValue);
    r.Field("_animation", &FillabeImageController::_animation);
    r.Field("_Winanimation", &FillabeImageController::_Winanimation);
    r.Field("canstart", &FillabeImageController::canstart);
    r.Field("curr", &FillabeImageController::curr);
    r.Field("rate", &FillabeImageController::rate);
    r.Action("FillObject", &FillabeImageController::FillObject);
    r.Action("TurnOff", &FillabeImageController::TurnOff);
}

// Rounds to the nearest whole percent, so 0.996 already reads "100%" before the bar is full.
std::string PercentText(float fraction) {
    return std::to_string(static_cast<long>(std::lround(static_cast<double>(fraction) * 100))) + "%";
}

namespace {
void SaveNow() {
    if (SaveManager* save = SaveManager::instance.Get()) save->Save();
}
} // namespace

void FillabeImageController::Show() {
    if (_fore) _fore->fillAmount = curr;
    if (_foreText) _foreText->SetText(PercentText(curr));
}

void FillabeImageController::FillObject(float value) {
    const PlayerSaveData* saved = SavedPlayerRecord();
    curr = saved ? saved->fillableImage : 0;
    // A saved value that is not finite counts as empty; it has to be caught before the clamp,
    // which would let NaN through.
    curr = std::clamp(std::isfinite(curr) ? curr : 0.0f, 0.0f, 1.0f);
    // The image cannot show more than full: a larger target would never be reached.
    fillValue = std::clamp(curr + value, 0.0f, 1.0f);
    Show();
    if (_animation) _animation->Play();
    if (collection) collection->SetActive(true);
    StartRoutine(Starting());
}

engine::Routine FillabeImageController::Starting() {
    co_await engine::Wait(0.5f);
    canstart = true;
    // The record still holds the old fraction at this point; this class writes the new one only in
    // TurnOff.
    SaveNow();
}

void FillabeImageController::OnUpdate() {
    if (!canstart) return;
    const float step = rate * engine::time::Delta();
    // The last step lands exactly on the target, which the equality test below relies on; adding
    // full steps could overshoot and swing around it. From 0.4 to 0.65 at 0.1 per second the run
    // takes about 2.5 s.
    if (std::fabs(fillValue - curr) <= step)
        curr = fillValue;
    else
        curr += fillValue > curr ? step : -step;
    Show();
    if (_fore && fillValue == _fore->fillAmount) {
        // Cleared before the routine starts, so Finishing is launched once per fill.
        canstart = false;
        StartRoutine(Finishing());
    }
}

engine::Routine FillabeImageController::Finishing() {
    co_await engine::Wait(1);
    TurnOff();
    // The bar stays on the winning panel, showing the wins it holds, for as long as the panel shows.
    if (_Winanimation) _Winanimation->Play();
}

void FillabeImageController::TurnOff() {
    // The exact comparison works because the target is clamped to 1 and the last step copies it.
    // The image is not redrawn here, so the bar still looks full while 0 is saved, and Full() is
    // false from now on.
    if (curr == 1) curr = 0; // a full bar starts over
    if (PlayerSaveData* saved = SavedPlayerRecord()) saved->fillableImage = curr;
    SaveNow();
}
