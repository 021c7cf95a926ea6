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
// The body lines are kept short: the card is narrow and labels do not wrap.
constexpr Words kWords[] = {
    {Cause::AirshipDestroyed, "AIRSHIP DOWN", "Enemy fire brought\nyour airship down."},
    {Cause::Lives, "LINE BROKEN",
     "Three enemies got past your lines.\nStop the soldiers before\nthey reach your base"},
    {Cause::Base, "BASE LOST", "Your base has fallen.\nTry another run!"},
    {Cause::EnemyPassed, "BASE OVERRUN", "The enemy broke\ninto your base."},
    {Cause::KillerVolume, "AIRSHIP DOWN", "The airship flew into\nthe danger zone."},
    {Cause::Unflown, "NOBODY AT THE STICK", "Nobody steered the airship:\nthe enemy took the field."},
};
} // namespace

void LossReasonText::OnEnable() {
    PlayerController* airship = PlayerController::instance.Get();
    if (!airship) return;
    for (const Words& words : kWords) {
        if (words.cause != airship->lossCause) continue;
        if (title) title->SetText(words.title);
        if (body) body->SetText(words.body);
    }
}

SKY_REGISTER_COMPONENT(LossReasonText) {
    r.Field("title", &LossReasonText::title);
    r.Field("body", &LossReasonText::body);
}
