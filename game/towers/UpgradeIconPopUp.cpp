#include "game/towers/UpgradeIconPopUp.h"

#include "engine/core/Reflect.h"
#include "engine/ui/WorldAnchor.h"
#include "game/towers/IncomeTowerController.h"

void UpgradeIconPopUp::Initilize(IncomeTowerController* machineController,
                                 UpgradeIconPopUp* _unlockMachineSmallIcon) {
    if (!btn) return;
    // Clearing first means a second call replaces the handler, and one tap never opens two
    // pop-ups.
    btn->onClick.calls.clear();
    btn->onClick.RemoveAllListeners();
    engine::Ref<IncomeTowerController> tower = machineController;
    engine::Ref<UpgradeIconPopUp> icon = _unlockMachineSmallIcon;
    engine::Ref<UpgradeIconPopUp> self = this;
    // Runs at some later tap, so both references are tested then.
    btn->onClick.AddListener([tower, icon, self](engine::GameObject*) {
        if (tower) tower->CreateMahicneUpgradePopUp(icon.Get());
        if (self) self->gameObject().SetActive(false);
    });
}

void UpgradeIconPopUp::OnLateUpdate() {
    // This also hides an icon that a closing pop-up has just switched back on over a fallen tower.
    if (tower && tower->canceled) {
        gameObject().SetActive(false);
        return;
    }
    if (!target) return;
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, target->position() + offset);
}

SKY_REGISTER_COMPONENT(UpgradeIconPopUp) {
    r.Field("btn", &UpgradeIconPopUp::btn);
    r.Field("target", &UpgradeIconPopUp::target);
    r.Field("offset", &UpgradeIconPopUp::offset);
    r.Field("tower", &UpgradeIconPopUp::tower);
}
