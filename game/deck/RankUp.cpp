/*
 * Takes a rank's picture from the level catalogue and moves the badge to its target's position
 * plus an offset on every late update.
 */
#include "game/deck/RankUp.h"

#include "engine/core/Reflect.h"
#include "engine/ui/WorldAnchor.h"
#include "game/state/LevelsController.h"

void RankUp::intilize(int32_t lvl, engine::Transform* _target, engine::vec3 _UiLineOffset) {
    // Target and offset are stored before the checks below, so the badge follows even when no
    // picture can be set.
    target = _target;
    UiLineOffset = _UiLineOffset;
    LevelsController* levels = LevelsController::instance.Get();
    if (!rankImage || !levels || lvl < 0 || static_cast<size_t>(lvl) >= levels->ranksDatas.size()) return;
    rankImage->sprite = levels->ranksDatas[static_cast<size_t>(lvl)].sprite;
}

void RankUp::OnLateUpdate() {
    if (!target) return;
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, target->position() + UiLineOffset);
}

SKY_REGISTER_COMPONENT(RankUp) {
    r.Field("rankImage", &RankUp::rankImage);
    r.Field("target", &RankUp::target);
    r.Field("UiLineOffset", &RankUp::UiLineOffset);
}
