#include "game/panels/UnlockBunkerPopUp.h"

#include "engine/core/Reflect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldAnchor.h"
#include "game/bunkers/BunkerController.h"

void UnlockBunkerPopUp::Initilize(BunkerController*) {
    if (!btn) return;
    // Everything already on the button is removed, so other listeners have to be added after
    // Initilize.
    btn->onClick.calls.clear();
    btn->onClick.RemoveAllListeners();
    engine::Ref<UnlockBunkerPopUp> self = this;
    btn->onClick.AddListener([self](engine::GameObject*) {
        if (self) self->gameObject().SetActive(false);
    });
}

void UnlockBunkerPopUp::OnLateUpdate() {
    BunkerController* bunker = follow.Get();
    if (!bunker || docked) return;
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect ||
        !engine::ui::PlaceAtWorldPoint(*rect, bunker->transform().position() + engine::vec3(0, 8, 0)))
        return;
    engine::ui::Canvas* canvas = engine::ui::CanvasOf(*rect);
    auto* screen = canvas ? canvas->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!screen) return;
    // The icon with its caption, kept whole between the screen's sides and under the ceiling.
    engine::vec2 lo = rect->rectMin, hi = rect->rectMin + rect->rectSize;
    for (engine::Transform* child : transform().children())
        if (auto* part = child->gameObject().GetComponent<engine::ui::RectTransform>()) {
            lo = glm::min(lo, part->rectMin);
            hi = glm::max(hi, part->rectMin + part->rectSize);
        }
    const engine::vec2 screenLo = screen->rectMin, screenHi = screen->rectMin + screen->rectSize;
    engine::vec2 shift{0, 0};
    // Only an offer partly on the screen: one wholly beyond a side stays out of sight with its bunker.
    const bool partly = rect->rectMin.x < screenHi.x && rect->rectMin.x + rect->rectSize.x > screenLo.x;
    if (partly) shift.x = engine::ui::ShiftInside(lo.x, hi.x, screenLo.x, screenHi.x);
    const float ceiling = screenHi.y - topMargin;
    if (topMargin > 0 && rect->rectMin.y + rect->rectSize.y > ceiling)
        shift.y = ceiling - (rect->rectMin.y + rect->rectSize.y);
    if (shift != engine::vec2(0, 0)) rect->SetCanvasPosition(rect->PivotPoint() + shift);
}

SKY_REGISTER_COMPONENT(UnlockBunkerPopUp) {
    r.Field("btn", &UnlockBunkerPopUp::btn);
    r.Field("follow", &UnlockBunkerPopUp::follow);
    r.Field("topMargin", &UnlockBunkerPopUp::topMargin);
    r.Field("docked", &UnlockBunkerPopUp::docked);
    r.Field("priceText", &UnlockBunkerPopUp::priceText);
    r.Field("shade", &UnlockBunkerPopUp::shade);
}
