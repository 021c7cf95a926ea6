#include "game/sim/HintPilot.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Widgets.h"
#include "game/airship/BombLoader.h"
#include "game/airship/PlayerController.h"
#include "game/sim/PilotSight.h"
#include "game/state/GameManager.h"
#include "game/tutorial/TutorialPointer.h"

using engine::vec2;
using engine::vec3;

namespace {

// Whether the tutorial's card of this name is on screen.
bool Showing(engine::World& world, const char* step) {
    engine::GameObject* card = world.Find(std::string("Canvas/Hud/Tutorial/") + step);
    return card && card->activeInHierarchy();
}

bool Usable(const engine::ui::Button* button) {
    return button && button->interactable && button->isActiveAndEnabled();
}

} // namespace

// The place a pointer of the tutorial stands over, when one shows and it is not the airship itself.
engine::Transform* HintPilot::Hinted(engine::World& world) const {
    std::vector<TutorialPointer*> pointers;
    for (engine::GameObject* root : world.roots()) root->GetComponentsInChildren(pointers);
    for (TutorialPointer* pointer : pointers) {
        if (!pointer->isActiveAndEnabled() || !pointer->pointedAt) continue;
        if (pointer->aim == TutorialPointer::Aim::Airship) continue;
        // The road's end is shown to be defended, not flown to: what marches there is what matters.
        if (pointer->aim == TutorialPointer::Aim::RoadEnd) continue;
        return pointer->pointedAt.Get();
    }
    return nullptr;
}

// The nearest target the screen points at: every standing target carries an indicator, shown as an
// arrow at the edge while out of view and seen as itself while in it. Red arrows come first.
engine::Transform* HintPilot::NearestShown(vec2 here) const {
    engine::Transform* best = nullptr;
    float bestDistance = 1e30f;
    bool bestWarning = false;
    for (engine::ui::OffScreenIndicator* indicator : engine::ui::OffScreenIndicator::Enabled()) {
        if (!indicator->isActiveAndEnabled()) continue;
        float d = glm::length(Flat(indicator->transform().position()) - here);
        bool warning = indicator->warning;
        if ((warning && !bestWarning) || (warning == bestWarning && d < bestDistance))
            best = &indicator->transform(), bestDistance = d, bestWarning = warning;
    }
    return best;
}

void HintPilot::BeforeFrame(engine::World& world, engine::input::InputSystem& input, int64_t) {
    // "Drag low on the screen": a thumb goes down on the stick, drags a little and lets go.
    if (touchFrames_ == 0) {
        if (Showing(world, "Steer") && !LevelOver()) input.TouchDown(0, {360, 300}), touchFrames_ = 1;
    } else if (touchFrames_ == 1) {
        input.TouchMove(0, {380, 360}), touchFrames_ = 2;
    } else if (touchFrames_ == 2) {
        input.TouchUp(0, {380, 360}), touchFrames_ = 3;
    } else if (++touchFrames_ > 30) {
        touchFrames_ = 0; // looked at again half a second later, should the card still show
    }
}

vec2 HintPilot::Stick(engine::World& world, int64_t) {
    PlayerController* ship = PlayerController::instance.Get();
    if (!ship || ship->isDead || LevelOver()) return stick_ = {0, 0};
    vec2 here = Flat(ship->transform().position());
    if (engine::Transform* hinted = Hinted(world)) {
        aim_ = hinted, why_ = "the tutorial's pointer";
    } else if (engine::Transform* shown = NearestShown(here)) {
        aim_ = shown, why_ = "the nearest target shown";
    } else {
        aim_ = nullptr, why_.clear();
        return stick_ = {0, 0};
    }
    float speed = std::max(ship->playerSpeed, 0.1f);
    vec2 stick = (Flat(aim_->position()) - here) / (speed * arriveSeconds);
    float length = glm::length(stick);
    if (length > 1) stick /= length;
    return stick_ = stick;
}

bool HintPilot::PressBigBomb(engine::World& world, int64_t) {
    BombLoader* loader = BombLoader::instance.Get();
    PlayerController* ship = PlayerController::instance.Get();
    if (!loader || !ship || ship->isDead || LevelOver() || !Usable(loader->_Button.Get())) return false;
    // "Tap BOMB for the big bomb": pressed as soon as the tutorial asks.
    if (Showing(world, "BigBomb")) return true;
    // Afterwards, as a player who has learned it: when the ring is full and a target is below.
    vec2 here = Flat(ship->transform().position());
    engine::Transform* below = NearestShown(here);
    return below && glm::length(Flat(below->position()) - here) <= bombRange;
}

std::string HintPilot::Intent() const {
    if (!aim_) return {};
    char line[200];
    vec3 p = aim_->position();
    std::snprintf(line, sizeof line, "making for %s at (%.1f %.1f %.1f), shown by %s, stick (%.2f %.2f)",
                  aim_->gameObject().name().c_str(), p.x, p.y, p.z, why_.c_str(), stick_.x, stick_.y);
    return line;
}
