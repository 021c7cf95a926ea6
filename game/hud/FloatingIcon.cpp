#include "game/hud/FloatingIcon.h"

#include "engine/core/Reflect.h"
#include "game/deck/PlayingPanelController.h"

SKY_REGISTER_COMPONENT(FloatingIcon) {
    r.Field("_image", &FloatingIcon::_image);
    r.Field("turretType", &FloatingIcon::turretType);
    r.Action("SetData", &FloatingIcon::SetData);
}

void FloatingIcon::SetData(SoldierType _turretType) {
    turretType = _turretType;
    PlayingPanelController* panel = PlayingPanelController::instance.Get();
    const auto index = static_cast<size_t>(turretType);
    if (!_image || !panel || index >= panel->UpgradesSprites.size()) return;
    if (engine::ui::Sprite* picture = panel->UpgradesSprites[index]) _image->sprite = picture;
}
