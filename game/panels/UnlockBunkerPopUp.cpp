#include "game/panels/UnlockBunkerPopUp.h"

#include "engine/core/Reflect.h"
#include "engine/ui/UiSystem.h"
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
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect ||
        !engine::ui::PlaceAtWorldPoint(*rect, bunker->transform().position() + engine::vec3(0, 8, 0)))
        return;
    engine::ui::Canvas* canvas = engine::ui::CanvasOf(*rect);
    auto* screen = canvas ? canvas->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!screen || topMargin <= 0) return;
    const float ceiling = screen->rectMin.y + screen->rectSize.y - topMargin;
    const float over = rect->rectMin.y + rect->rectSize.y - ceiling;
    if (over > 0) rect->SetCanvasPosition(rect->PivotPoint() - engine::vec2(0, over));
}

SKY_REGISTER_COMPONENT(UnlockBunkerPopUp) {
    r.Field("btn", &UnlockBunkerPopUp::btn);
    r.Field("follow", &UnlockBunkerPopUp::follow);
    r.Field("topMargin", &UnlockBunkerPopUp::topMargin);
}
