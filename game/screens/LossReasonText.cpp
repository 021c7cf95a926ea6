#include "game/screens/LossReasonText.h"

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"

using Cause = PlayerController::LossCause;

namespace {
struct Words {
    Cause cause;
    const char* title;
    const char* body;
};
// In a first-time player's words, what happened and what to do about it. The lines are kept short:
// the card is narrow and labels do not wrap (a test measures them against the card).
constexpr Words kWords[] = {
    {Cause::AirshipDestroyed, "AIRSHIP DOWN",
     "Enemy rockets shot\nyour airship down.\nKeep moving to dodge!"},
    {Cause::Lives, "3 GOT THROUGH", "Three enemies walked\nthe road to your base.\nBomb them on the way!"},
    {Cause::Base, "BASE LOST", "The enemy destroyed\nyour base.\nTry another run!"},
    {Cause::EnemyPassed, "BASE OVERRUN", "An enemy got\ninto your base.\nStop them on the road!"},
    {Cause::KillerVolume, "AIRSHIP DOWN", "The airship flew into\nthe danger zone.\nKeep clear of it!"},
    {Cause::Unflown, "NOBODY STEERED", "Nobody steered the airship:\nthe enemy took the field."},
};
} // namespace

void LossReasonText::OnEnable() {
    PlayerController* airship = PlayerController::instance.Get();
    if (!airship) return;
    for (const Words& words : kWords) {
        // A cause without a row matches nothing, and the labels keep their text.
        if (words.cause != airship->lossCause) continue;
        // Either label may be left unset on its own.
        if (title) title->SetText(words.title);
        if (body) body->SetText(words.body);
    }
}

SKY_REGISTER_COMPONENT(LossReasonText) {
    r.Field("title", &LossReasonText::title);
    r.Field("body", &LossReasonText::body);
}
