#include "game/hud/FortressPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

engine::Ref<FortressPanel> FortressPanel::instance;

SKY_REGISTER_COMPONENT(FortressPanel) {
    r.Field("card", &FortressPanel::card);
    r.Field("_animation", &FortressPanel::_animation);
    r.Field("cardSeconds", &FortressPanel::cardSeconds);
    r.Field("line", &FortressPanel::line);
    r.Field("fill", &FortressPanel::fill);
    r.Action("ShowCard", &FortressPanel::ShowCard);
    r.Action("HideHealth", &FortressPanel::HideHealth);
}

void FortressPanel::ShowCard() {
    if (card_) StopRoutine(card_);
    card_ = StartRoutine(Card());
}

engine::Routine FortressPanel::Card() {
    if (card) card->SetActive(true);
    if (_animation) _animation->Play();
    co_await engine::Wait(cardSeconds);
    if (card) card->SetActive(false);
    card_ = {};
}

void FortressPanel::ShowHealth(float share) {
    if (line && !line->activeSelf()) line->SetActive(true);
    if (fill) fill->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

void FortressPanel::HideHealth() {
    if (line) line->SetActive(false);
}

bool FortressPanel::HealthShown() const {
    return line && line->activeSelf();
}
