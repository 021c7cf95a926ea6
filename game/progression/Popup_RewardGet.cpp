/*
 * Makes the pop-up's text reachable through a shared instance and by field name.
 */
#include "game/progression/Popup_RewardGet.h"

#include "engine/core/Reflect.h"

engine::Ref<Popup_RewardGet> Popup_RewardGet::instance;

SKY_REGISTER_COMPONENT(Popup_RewardGet) {
    r.Field("levelReward", &Popup_RewardGet::levelReward);
}
