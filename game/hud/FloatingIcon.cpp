/*
 * Remembers a soldier type and shows its picture, found through one lookup function that all icons
 * share.
 */
#include "game/hud/FloatingIcon.h"

#include "engine/core/Reflect.h"

std::function<engine::ui::Sprite*(SoldierType)> FloatingIcon::upgradesSprite;

SKY_REGISTER_COMPONENT(FloatingIcon) {
    r.Field("_image", &FloatingIcon::_image);
    r.Field("turretType", &FloatingIcon::turretType);
    r.Action("SetData", &FloatingIcon::SetData);
}

void FloatingIcon::SetData(SoldierType _turretType) {
    turretType = _turretType;
    if (!_image || !upgradesSprite) return;
    // A type without a picture leaves the old one showing, although turretType has already
    // changed.
    if (engine::ui::Sprite* picture = upgradesSprite(turretType)) _image->sprite = picture;
}
