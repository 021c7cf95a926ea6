/*
 * Unlocks the unit buttons the level has reached, then keeps their covers in step with the
 * balance. The start routine does the first unlock and check after the save is loaded; from then
 * on each update compares the balance with the one last checked. Other code reaches the panel
 * through two hooks set at creation and cleared at destruction.
 */
#include "game/deck/PlayingPanelController.h"

#include "engine/core/Reflect.h"
#include "game/deck/UnitUpgradeBtn.h"
#include "game/hud/FloatingIcon.h"
#include "game/save/SaveManager.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"

using namespace engine;

Ref<PlayingPanelController> PlayingPanelController::instance;

void PlayingPanelController::OnCreate() {
    instance = this;
    // A floating unit icon shows the picture of its soldier type.
    FloatingIcon::upgradesSprite = [](SoldierType type) -> engine::ui::Sprite* {
        // The panel is looked up at call time, so the hook captures no pointer that could dangle.
        PlayingPanelController* panel = instance.Get();
        auto index = static_cast<size_t>(type);
        return panel && static_cast<int32_t>(type) >= 0 && index < panel->UpgradesSprites.size()
                   ? panel->UpgradesSprites[index]
                   : nullptr;
    };
    GameHooks::checkPricables = [] {
        if (PlayingPanelController* panel = instance.Get()) panel->CheckPricables();
    };
}

void PlayingPanelController::OnDestroy() {
    // A panel already replaced as instance must leave the hooks alone, as they now serve its
    // successor.
    if (instance.Get() != this) return;
    GameHooks::checkPricables = nullptr;
    FloatingIcon::upgradesSprite = nullptr;
}

void PlayingPanelController::OnStart() {
    StartRoutine(UnlockOnLoad());
}

Routine PlayingPanelController::UnlockOnLoad() {
    co_await WaitUntil([] { return !SaveManager::instance || SaveManager::instance->hasLoaded; });
    // Unlocking comes first: UnlockUnit checks a button while its lock still shows, which leaves
    // it without covers, and the check that follows sets them.
    UnlockReachedUnits();
    CheckPricables();
}

void PlayingPanelController::UnlockReachedUnits() {
    GameManager* gm = GameManager::instance.Get();
    int32_t levelNo = gm ? gm->levelNo : 1;
    for (const Ref<UnitUpgradeBtn>& button : unitUpgradeBtns) {
        if (!button || levelNo < button->unlockLevel) continue;
        int32_t saved =
            SaveManager::instance ? SaveManager::instance->GetTurrentLevel(button->turretType) : 1;
        // At level 5, a button with unlockLevel 5 passes false and may animate, while one with
        // unlockLevel 3 passes true and opens quietly.
        button->UnlockUnit(levelNo != button->unlockLevel, saved);
    }
}

void PlayingPanelController::CheckPricables() {
    if (LevelsController* levels = LevelsController::instance.Get()) levels->CheckUlockableMafias();
    for (const Ref<UnitUpgradeBtn>& button : unitUpgradeBtns)
        if (button) button->CheckAvalibilty();
    // Stored for OnUpdate, which compares it exactly; an unchanged balance therefore causes no new
    // check.
    checkedCurrency_ = GameManager::instance ? GameManager::instance->Currency() : 0.0f;
    checked_ = true;
}

void PlayingPanelController::OnUpdate() {
    GameManager* gm = GameManager::instance.Get();
    // Nothing is checked from here until a first full check has run.
    if (checked_ && gm && gm->Currency() != checkedCurrency_) CheckPricables();
}

SKY_REGISTER_COMPONENT(PlayingPanelController) {
    r.Field("unitUpgradeBtns", &PlayingPanelController::unitUpgradeBtns);
    r.Field("UpgradesSprites", &PlayingPanelController::UpgradesSprites);
    r.Action("CheckPricables", &PlayingPanelController::CheckPricables);
    r.Action("RemoveFloatongIcon", &PlayingPanelController::RemoveFloatongIcon);
    r.Action("UnlockReachedUnits", &PlayingPanelController::UnlockReachedUnits);
}
