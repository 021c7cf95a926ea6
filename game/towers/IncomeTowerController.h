#pragma once
// An income tower of the home base: while the level is played and the airship steered (not while it
// sits still) it pays at the end of every cycle, the radial bar over it filling as the cycle runs and
// the amount floating up when it pays. Its upgrade icon opens the upgrade pop-up, whose steps shorten
// the cycle. When its building falls it is cancelled: the bar goes and it pays no more.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class RadialBarCircle30;
class UpgradeIconPopUp;
class RankUp;

class IncomeTowerController : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    float TowerSpeed = 4; // seconds a cycle
    engine::Ref<RadialBarCircle30> radialBarCircle30;
    float SliderValue = 0; // toward the next level, in upgrade steps
    int32_t UpgradeCost = 100;
    int32_t machineLvl = 1;
    bool canceled = false;              // the building fell: no more pay, and the bar goes
    engine::vec3 barOffset{2, 10, 2};   // where the bar and the paid amount show, from the tower
    engine::vec3 iconOffset{0, 1, -5};  // where the upgrade icon stands
    engine::vec3 badgeOffset{2, 13, 2}; // the rank badge of a tower above level 1

    // --- Operations -------------------------------------------------------------------------------
    void CancelAll();
    // Stops the running cycle; the tower starts a fresh one at its new speed.
    void NewSpeedAssigned();
    void SetProgress(float value, float maxValue);
    // Runs `value` seconds of frames, filling the bar; calls back at the end unless cancelled.
    engine::Routine WaitDelay(float value, std::function<void()> onComplete);
    void CreateMahicneUpgradePopUp(UpgradeIconPopUp* icon); // opens the upgrade pop-up
    void PepareOrder();                                     // one cycle's pay
    void RefreshData();                                     // the rank badge follows the level
    void CreateUpgradeIconPopUp();
    void WorldSpaceUi() {} // the widgets place themselves over the tower
    int32_t CycleIncome() const;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartCycle();
    engine::Routine Cycle();
    engine::Transform* DockPlace() const;
    engine::Ref<UpgradeIconPopUp> icon_;
    engine::Ref<RankUp> badge_;
};
