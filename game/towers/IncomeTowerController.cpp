#include "game/towers/IncomeTowerController.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/canvas/MainCanvas.h"
#include "game/deck/RankUp.h"
#include "game/hud/RadialBarCircle30.h"
#include "game/hud/WorldWidgets.h"
#include "game/state/GameManager.h"
#include "game/towers/IncomeController.h"
#include "game/towers/IncomeText.h"
#include "game/towers/UpgradeIconPopUp.h"
#include "game/towers/UpgradePopUp.h"

using namespace engine;

namespace {
bool Playing() {
    GameManager* gm = GameManager::instance.Get();
    return gm && gm->playingState == GameManager::PlayingState::Playing && !gm->LevelOver();
}
// The towers pay for a level being played: while the airship is steered, not while it sits still.
bool Flown() {
    PlayerController* airship = PlayerController::instance.Get();
    return !airship || airship->Flown();
}
// A widget of the towers, first under their panel so that later ones draw over it.
template <class T> T* TowerWidget(const TemplateRef& tmpl) {
    IncomeController* income = IncomeController::instance.Get();
    if (!income || !income->widgetsPanel) return CreateWorldWidgetOf<T>(tmpl, true);
    if (!tmpl) return nullptr;
    GameObject* o = Instantiate(*tmpl.ptr, income->widgetsPanel.Get());
    if (!o) return nullptr;
    o->transform().SetAsFirstSibling();
    return o->GetComponent<T>();
}
// One upgrade pop-up at a time, whichever tower opened it.
Ref<UpgradePopUp> openPopUp;
} // namespace

void IncomeTowerController::OnCreate() {
    if (IncomeController* income = IncomeController::instance.Get()) {
        auto& towers = income->TowerControllers;
        if (std::find(towers.begin(), towers.end(), Ref<IncomeTowerController>(this)) == towers.end())
            towers.emplace_back(this);
    }
}

void IncomeTowerController::OnStart() {
    IncomeController* income = IncomeController::instance.Get();
    if (!radialBarCircle30 && income)
        if ((radialBarCircle30 = TowerWidget<RadialBarCircle30>(income->radialBar)))
            radialBarCircle30->Iniltize(&transform(), barOffset);
    CreateUpgradeIconPopUp();
    RefreshData();
    StartCycle();
}

void IncomeTowerController::OnDestroy() {
    if (icon_) Destroy(&icon_->gameObject());
    if (badge_) Destroy(&badge_->gameObject());
    if (radialBarCircle30) Destroy(&radialBarCircle30->gameObject());
    if (openPopUp && openPopUp->incomeTowerController.Get() == this) Destroy(&openPopUp->gameObject());
}

// --- The cycle ----------------------------------------------------------------------------------------

void IncomeTowerController::CancelAll() {
    canceled = true;
}

void IncomeTowerController::NewSpeedAssigned() {
    StopAllRoutines();
    RefreshData();
    StartCycle();
}

void IncomeTowerController::StartCycle() {
    if (!canceled) StartRoutine(Cycle());
}

// Waits for play, then runs one cycle; the cycle's end pays and starts the next.
Routine IncomeTowerController::Cycle() {
    if (!Playing() || !Flown()) co_await WaitUntil([this] { return canceled || (Playing() && Flown()); });
    if (canceled) co_return;
    StartRoutine(WaitDelay(TowerSpeed, [this] {
        PepareOrder();
        StartCycle();
    }));
}

Routine IncomeTowerController::WaitDelay(float value, std::function<void()> onComplete) {
    float t = 0;
    while (t < value) {
        t += time::Delta();
        SetProgress(t, value);
        co_await EndOfFrame();
    }
    if (canceled) co_return;
    if (onComplete) onComplete();
}

void IncomeTowerController::SetProgress(float value, float maxValue) {
    RadialBarCircle30* bar = radialBarCircle30.Get();
    if (!bar) return;
    if (bar->_image) bar->_image->fillAmount = (1 / maxValue) * value;
    if (canceled) {
        Destroy(&bar->gameObject());
        radialBarCircle30 = nullptr;
    }
}

int32_t IncomeTowerController::CycleIncome() const {
    IncomeController* income = IncomeController::instance.Get();
    return income ? income->CycleIncome(machineLvl) : 0;
}

// A cycle pays only while the level is played, so a won or lost level earns nothing more.
void IncomeTowerController::PepareOrder() {
    if (canceled || !Playing() || !Flown()) return;
    int32_t pay = CycleIncome();
    if (pay == 0) return;
    if (GameManager* gm = GameManager::instance.Get()) gm->GetCash(pay);
    IncomeController* income = IncomeController::instance.Get();
    if (auto* text = income ? TowerWidget<IncomeText>(income->incomeText) : nullptr) {
        text->Initlize(static_cast<float>(pay));
        text->FloatFrom(transform().position() + barOffset);
    }
}

// --- Widgets ------------------------------------------------------------------------------------------

// The place of this tower's icon in the dock: the towers counted from the left.
Transform* IncomeTowerController::DockPlace() const {
    IncomeController* income = IncomeController::instance.Get();
    if (!income) return nullptr;
    const float x = transform().position().x;
    size_t left = 0;
    for (const Ref<IncomeTowerController>& other : income->TowerControllers)
        if (other && other.Get() != this && other->transform().position().x < x) ++left;
    return left < income->upgradeDock.size() ? income->upgradeDock[left].Get() : nullptr;
}

void IncomeTowerController::CreateUpgradeIconPopUp() {
    IncomeController* income = IncomeController::instance.Get();
    if (icon_ || !income) return;
    if (Transform* place = DockPlace(); place && income->upgradeIcon) {
        GameObject* o = Instantiate(*income->upgradeIcon.ptr, place);
        icon_ = o ? o->GetComponent<UpgradeIconPopUp>() : nullptr;
    } else {
        icon_ = TowerWidget<UpgradeIconPopUp>(income->upgradeIcon);
        if (icon_) {
            icon_->target = &transform();
            icon_->offset = iconOffset;
        }
    }
    if (!icon_) return;
    icon_->tower = this;
    icon_->Initilize(this, icon_.Get());
}

void IncomeTowerController::CreateMahicneUpgradePopUp(UpgradeIconPopUp* icon) {
    IncomeController* income = IncomeController::instance.Get();
    if (!income || !income->upgradePopUp) return;
    if (openPopUp) openPopUp->CancelButton();
    Transform* parent = MainCanvas::instance ? &MainCanvas::instance->transform() : nullptr;
    GameObject* object = Instantiate(*income->upgradePopUp.ptr, parent);
    auto* popUp = object ? object->GetComponent<UpgradePopUp>() : nullptr;
    if (!popUp) return;
    openPopUp = popUp;
    popUp->Initilize(this, icon);
}

void IncomeTowerController::RefreshData() {
    IncomeController* income = IncomeController::instance.Get();
    if (machineLvl < 2 || !income) return;
    if (!badge_) badge_ = TowerWidget<RankUp>(income->rankBadge);
    if (badge_) badge_->intilize(machineLvl - 1, &transform(), badgeOffset);
}

SKY_REGISTER_COMPONENT(IncomeTowerController) {
    r.Field("TowerSpeed", &IncomeTowerController::TowerSpeed);
    r.Field("radialBarCircle30", &IncomeTowerController::radialBarCircle30);
    r.Field("SliderValue", &IncomeTowerController::SliderValue);
    r.Field("UpgradeCost", &IncomeTowerController::UpgradeCost);
    r.Field("machineLvl", &IncomeTowerController::machineLvl);
    r.Field("canceled", &IncomeTowerController::canceled);
    r.Field("barOffset", &IncomeTowerController::barOffset);
    r.Field("iconOffset", &IncomeTowerController::iconOffset);
    r.Field("badgeOffset", &IncomeTowerController::badgeOffset);
    r.Action("CancelAll", &IncomeTowerController::CancelAll);
    r.Action("NewSpeedAssigned", &IncomeTowerController::NewSpeedAssigned);
    r.Action("PepareOrder", &IncomeTowerController::PepareOrder);
    r.Action("RefreshData", &IncomeTowerController::RefreshData);
    r.Action("CreateUpgradeIconPopUp", &IncomeTowerController::CreateUpgradeIconPopUp);
}
