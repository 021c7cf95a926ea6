/*
 * Works out whether a unit can be bought and shows it through the blocker, the highlight and the
 * price colour. The active states of the lock and blocker objects are themselves the state:
 * CheckAvalibilty reads them back instead of keeping flags.
 */
#include "game/deck/UnitUpgradeBtn.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/platform/NumberText.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"

using namespace engine;

namespace {
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

float UnitUpgradeBtn::Price() const {
    LevelsController* levels = LevelsController::instance.Get();
    const UnitsData* row = levels ? levels->GetUnitData(turretType) : nullptr;
    // A price of 0 leaves the button unblocked at any balance from zero up.
    return row ? row->price : 0.0f;
}

void UnitUpgradeBtn::CheckAvalibilty() {
    float price = Price();
    float cash = GameManager::instance ? GameManager::instance->Currency() : 0.0f;
    // With 80 cash a price of 100 blocks an unlocked button; a price of exactly 80 does not.
    Show(Blocker, price > cash && !Shown(LockedObject));
    // The blocker has to be set first, because the highlight and the price colour read its new
    // state.
    Show(highlighter, !Shown(Blocker) && !Shown(LockedObject));
    if (rice) rice->color = Shown(Blocker) ? shortColor : priceColor;
    RefreshTexts();
}

void UnitUpgradeBtn::RefreshTexts() {
    if (rice) rice->SetText(platform::GeneralText(Price()));
}

void UnitUpgradeBtn::UnlockUnit(bool da, int32_t Unlocklevl) {
    if (Lvl) Lvl->SetText("Lvl. " + std::to_string(Unlocklevl));
    CheckAvalibilty();
    // Tested before the lock is hidden, so unlocking an already open button plays nothing.
    if (!da && Shown(LockedObject) && _animation) _animation->Play();
    Show(LockedObject, false);
}

SKY_REGISTER_COMPONENT(UnitUpgradeBtn) {
    r.Field("turretType", &UnitUpgradeBtn::turretType);
    r.Field("rice", &UnitUpgradeBtn::rice);
    r.Field("Lvl", &UnitUpgradeBtn::Lvl);
    r.Field("Blocker", &UnitUpgradeBtn::Blocker);
    r.Field("highlighter", &UnitUpgradeBtn::highlighter);
    r.Field("_animation", &UnitUpgradeBtn::_animation);
    r.Field("LockedObject", &UnitUpgradeBtn::LockedObject);
    r.Field("unlockLevel", &UnitUpgradeBtn::unlockLevel);
    r.Field("priceColor", &UnitUpgradeBtn::priceColor);
    r.Field("shortColor", &UnitUpgradeBtn::shortColor);
    r.Action("CheckAvalibilty", &UnitUpgradeBtn::CheckAvalibilty);
    r.Action("RefreshTexts", &UnitUpgradeBtn::RefreshTexts);
}
