#include "game/panels/UnlockBunkerPopUp.h"

#include "engine/core/Reflect.h"
#include "engine/ui/WorldAnchor.h"
#include "game/bunkers/BunkerController.h"

void UnlockBunkerPopUp::Initilize(BunkerController*) {
    if (!btn) return;
    btn->onClick.calls.clear();
    btn->onClick.RemoveAllListeners();
    engine::Ref<UnlockBunkerPopUp> self = this;
    btn->onClick.AddListener([self](engine::GameObject*) {
        if (self) self->gameObject().SetActive(false);
    });
}

void UnlockBunkerPopUp::OnLateUpdate() {
    BunkerController* bunker = follow.Get();
    if (!bunker) return;
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, bunker->transform().position() + engine::vec3(0, 8, 0));
}

SKY_REGISTER_COMPONENT(UnlockBunkerPopUp) {
    r.Field("btn", &UnlockBunkerPopUp::btn);
    r.Field("follow", &UnlockBunkerPopUp::follow);
}
