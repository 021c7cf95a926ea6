#include "game/front/RoadBase.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/airship/PlayerController.h"
#include "game/bunkers/BunkerController.h"
#include "game/enemies/TargetController.h"
#include "game/front/ProgressBar.h"
#include "game/hud/PopupsController.h"
#include "game/progression/XP_CollectionPanel.h"
#include "game/state/GameManager.h"
#include "game/structures/BuidlingController.h"

engine::Ref<RoadBase> RoadBase::instance;

SKY_REGISTER_COMPONENT(RoadBase) {}

namespace {
template <class T>
void Register(engine::GameObject& root, std::vector<engine::Ref<engine::Transform>>& targets) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found);
    // Components that are disabled at the start are left out of the list and so out of allCount.
    for (T* c : found)
        if (c->enabled()) targets.emplace_back(&c->transform());
}
} // namespace

void RoadBase::OnStart() {
    Register<BunkerController>(gameObject(), targets);
    Register<BuidlingController>(gameObject(), targets);
    Register<TargetController>(gameObject(), targets);
    // Fixed here as the divisor for progress; later removals shrink the list but not this number.
    allCount = static_cast<int32_t>(targets.size());
}

engine::Transform* RoadBase::GetSomethingToAttack(const engine::Transform* unite, float MaxDistance) const {
    if (!unite) return nullptr;
    engine::Transform* best = nullptr;
    float bestDistance = kNoTargetBeyond;
    engine::vec3 from = unite->position();
    for (const engine::Ref<engine::Transform>& target : targets) {
        engine::Transform* t = target.Get();
        // A target that no longer exists is passed over.
        if (!t) continue;
        float d = glm::distance(from, t->position());
        // MaxDistance itself still counts as in range, while kNoTargetBeyond does not. Of equally
        // near targets the one registered first wins.
        if (d <= MaxDistance && d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

// Once the level has ended (or its win is decided) the register is frozen: a wreck falling later
// neither moves the bar, nor wins, nor shows a popup or a cash wave.
void RoadBase::RemoveObject(engine::Transform* tra) {
    if (GameManager* game = GameManager::instance.Get(); game && game->LevelOver()) return;
    auto it = std::find(targets.begin(), targets.end(), tra);
    if (it != targets.end()) targets.erase(it);
    currentCount += 1;
    if (ProgressBar* bar = ProgressBar::instance.Get())
        bar->SetWarProgress(static_cast<float>(currentCount) / static_cast<float>(allCount));
    if (targets.empty())
        if (PlayerController* airship = PlayerController::instance.Get()) airship->PlayerWon();
    // The target's share of the level's reward flies to the cash counter (it is paid at the win).
    if (XP_CollectionPanel* cash = XP_CollectionPanel::instance.Get())
        if (tra) cash->PlayCahswaves(&tra->gameObject(), 0);

    if (!checkTexts) {
        checkTexts = StartRoutine(PerfectWindow());
    } else {
        if (PopupsController* popups = PopupsController::instance.Get()) popups->RunPerfectText();
        checkTexts.Clear();
    }
}

engine::Routine RoadBase::PerfectWindow() {
    co_await engine::Wait{1.0f};
    // Closes whatever window is open by now, even one opened after this one.
    checkTexts.Clear();
}

float RoadBase::GetWarSliderValue() const {
    return static_cast<float>(currentCount) / static_cast<float>(allCount);
}
