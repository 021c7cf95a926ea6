#include "game/panels/TowerCanvas.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/airship/PlayerController.h"
#include "game/bunkers/BunkerController.h"
#include "game/front/RoadBase.h"
#include "game/hud/PriceTag.h"
#include "game/panels/DeleteTower.h"
#include "game/panels/Tower_Unlock_Icon.h"
#include "game/panels/UnlockBunkerPopUp.h"
#include "game/panels/UnlockMiniPanel.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<TowerCanvas> TowerCanvas::instance;

namespace {
constexpr float kLookInterval = 0.25f; // seconds between looks for the bunker to offer
// The widgets are this layer's children, so that they take taps before the stick beneath them; made
// first among them so that later ones draw over.
template <class T> T* Widget(const TemplateRef& tmpl, Transform& layer) {
    if (!tmpl) return nullptr;
    GameObject* o = Instantiate(*tmpl.ptr, &layer);
    if (!o) return nullptr;
    o->transform().SetAsFirstSibling();
    return o->GetComponent<T>();
}
bool Playing() {
    GameManager* gm = GameManager::instance.Get();
    return gm && gm->playingState == GameManager::PlayingState::Playing && !gm->LevelOver();
}
} // namespace

void TowerCanvas::OnCreate() {
    instance = this;
}

void TowerCanvas::OnStart() {
    // The hint starts hidden whatever its authored state; MaybeShowHint brings it up later.
    if (hint && hint->Upgradable) hint->Upgradable->SetActive(false);
    ResetStars();
}

// Despite the name it checks nothing: each call adds one to the count.
void TowerCanvas::CheckLevel() {
    level += 1;
    ShowLevel();
}

void TowerCanvas::ResetStars() {
    level = 0;
    ShowLevel();
}

void TowerCanvas::ShowLevel() {
    if (levelText) levelText->SetText(std::to_string(level));
    if (counter) counter->SetActive(level > 0);
}

// The hint means something once a bunker is offered and the balance pays its price.
void TowerCanvas::MaybeShowHint() {
    if (hintShown_ || !hint || !hint->Upgradable || !Offered()) return;
    GameManager* gm = GameManager::instance.Get();
    // A balance equal to the price is enough: with a price of 150, 150 shows the hint and 149 does
    // not.
    if (!gm || gm->Currency() < static_cast<float>(price)) return;
    hintShown_ = true;
    hint->Upgradable->SetActive(true);
}

BunkerController* TowerCanvas::Offered() const {
    return icon_ ? icon_->follow.Get() : nullptr;
}

void TowerCanvas::ShowPrice() {
    if (icon_) price_tag::Show(icon_->shade.Get(), icon_->priceText.Get(), price_tag::CanPay(price));
}

// The nearest standing bunker with a garrison still under arms, within reach of the airship.
BunkerController* TowerCanvas::BestOffer() const {
    PlayerController* airship = PlayerController::instance.Get();
    RoadBase* front = RoadBase::instance.Get();
    // A dead airship gets no offers, so the next look takes down an icon that is still up.
    if (!airship || airship->isDead || !front) return nullptr;
    vec3 at = airship->transform().position();
    BunkerController* best = nullptr;
    // Starting from the reach itself lets one comparison do both jobs. With a reach of 60, a
    // bunker at 70 never passes, one at 45 is taken, and one at 30 then replaces it. A bunker at
    // exactly 60 is left out, and of two equally near the first in the list stays.
    float bestDistance = offerDistance;
    for (const Ref<Transform>& target : front->targets) {
        BunkerController* bunker = target ? target->gameObject().GetComponent<BunkerController>() : nullptr;
        // An unlocked bunker has gameOver set, so it is never offered a second time.
        if (!bunker || bunker->isDestroyed || bunker->gameOver || bunker->soldierControllers.empty())
            continue;
        float d = glm::distance(bunker->transform().position(), at);
        if (d < bestDistance) {
            best = bunker;
            bestDistance = d;
        }
    }
    return best;
}

void TowerCanvas::OnUpdate() {
    if (!Playing()) {
        Offer(nullptr);
        if (panel_) Destroy(&panel_->gameObject());
        return;
    }
    ShowPrice();
    if (panel_) return; // the player is deciding on one bunker
    nextLook_ -= time::Delta();
    if (nextLook_ > 0) return;
    nextLook_ = kLookInterval;
    BunkerController* best = BestOffer();
    if (best != Offered()) Offer(best);
    MaybeShowHint();
}

// One icon is made and kept: offering another bunker moves it there, offering none hides it, so a
// battle's offers come and go without building anything. Unlocking a bunker uses the icon up.
void TowerCanvas::Offer(BunkerController* bunker) {
    if (!bunker) {
        for (UnlockBunkerPopUp* shown : {icon_.Get(), marker_.Get()})
            if (shown) {
                shown->follow = nullptr;
                shown->gameObject().SetActive(false);
            }
        return;
    }
    if (!icon_) {
        icon_ = Widget<UnlockBunkerPopUp>(unlockIcon, dock ? *dock : transform());
        if (!icon_) return;
        icon_->docked = dock.Get() != nullptr;
        icon_->Initilize(bunker);
        if (icon_->btn) {
            // The coin hides itself and opens the panel only when the price can be paid.
            icon_->btn->onClick.calls.clear();
            icon_->btn->onClick.RemoveAllListeners();
            Ref<TowerCanvas> self = this;
            icon_->btn->onClick.AddListener([self](GameObject*) {
                if (self) self->TapCoin();
            });
        }
    } else {
        icon_->transform().SetAsFirstSibling(); // drawn under what was made since, as a new one would be
    }
    icon_->follow = bunker;
    icon_->gameObject().SetActive(true);
    if (icon_->priceText) icon_->priceText->SetText("$" + std::to_string(price));
    ShowPrice();
    if (!icon_->docked) return;
    if (!marker_)
        marker_ = Widget<UnlockBunkerPopUp>(marker, transform());
    else
        marker_->transform().SetAsFirstSibling();
    if (marker_) {
        marker_->follow = bunker;
        marker_->gameObject().SetActive(true);
    }
}

void TowerCanvas::TapCoin() {
    if (!icon_) return;
    if (!price_tag::CanPay(price)) {
        price_tag::Refuse(&icon_->gameObject());
        return;
    }
    icon_->gameObject().SetActive(false);
    OpenPanel();
}

void TowerCanvas::OpenPanel() {
    // The tap has only hidden the icon, not destroyed it, so the bunker can still be read from it,
    // and cancelling the panel can show it again.
    BunkerController* bunker = Offered();
    if (!bunker || panel_) return;
    panel_ = Widget<UnlockMiniPanel>(miniPanel, transform());
    if (panel_) panel_->Initilize(bunker, icon_.Get(), price);
}

void TowerCanvas::Unlocked(BunkerController* bunker) {
    CheckLevel();
    hintShown_ = true; // one unlocked: the hint has done its work
    if (hint) hint->unlockTower();
    if (auto* prompt = Widget<DeleteTower>(unlockedPrompt, transform())) prompt->Initilize(bunker);
    icon_ = nullptr;
    if (marker_) Destroy(&marker_->gameObject());
    marker_ = nullptr;
}

SKY_REGISTER_COMPONENT(TowerCanvas) {
    r.Field("level", &TowerCanvas::level);
    r.Field("levelText", &TowerCanvas::levelText);
    r.Field("unlockIcon", &TowerCanvas::unlockIcon);
    r.Field("miniPanel", &TowerCanvas::miniPanel);
    r.Field("unlockedPrompt", &TowerCanvas::unlockedPrompt);
    r.Field("hint", &TowerCanvas::hint);
    r.Field("counter", &TowerCanvas::counter);
    r.Field("price", &TowerCanvas::price);
    r.Field("offerDistance", &TowerCanvas::offerDistance);
    r.Field("dock", &TowerCanvas::dock);
    r.Field("marker", &TowerCanvas::marker);
    r.Action("CheckLevel", &TowerCanvas::CheckLevel);
    r.Action("ResetStars", &TowerCanvas::ResetStars);
}
