/*
 * Plays a square's outline animations and, on lighting it, dresses it as a boss or an ordinary
 * stage.
 */
#include "game/progression/StageNumberSquare.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(StageNumberSquare) {
    r.Field("_animation", &StageNumberSquare::_animation);
    r.Field("stageText", &StageNumberSquare::stageText);
    r.Field("bossImage", &StageNumberSquare::bossImage);
    r.Field("currentImage", &StageNumberSquare::currentImage);
    r.Field("normalColor", &StageNumberSquare::normalColor);
    r.Field("bossColor", &StageNumberSquare::bossColor);
    r.Action("TurnOn", &StageNumberSquare::TurnOn);
    r.Action("TurnOff", &StageNumberSquare::TurnOff);
}

void StageNumberSquare::TurnOn(int32_t isFive) {
    // The argument is the square's index from zero, so 4 is the fifth: the boss image replaces the
    // number. For other indices the number shows and the image is hidden.
    const bool boss = isFive == 4;
    if (bossImage) bossImage->gameObject().SetActive(boss);
    if (stageText) stageText->gameObject().SetActive(!boss);
    if (currentImage) currentImage->color = boss ? bossColor : normalColor;
    if (_animation) _animation->Play("TurnOutlineOn");
}

void StageNumberSquare::TurnOff() {
    // The colour and the boss image stay as the last TurnOn left them.
    if (_animation) _animation->Play("TurnOutlineOff");
}
