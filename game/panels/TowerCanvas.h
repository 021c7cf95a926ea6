#pragma once
// The battle's layer of bunker widgets. While the level is played it offers the nearest armed
// bunker within reach of the airship for unlocking: a coin showing the price, docked where a thumb
// finds it (or over the bunker without a dock), opens the unlock panel, and a sign over the bunker
// shows which one; an unlocked bunker's garrison fires no more. A coin the balance cannot pay is drawn
// so, and a tap on it is refused. `level` counts the bunkers unlocked in this level.
// The hint about unlocking comes up the first time a bunker is offered that the balance can pay
// for, and the count only once there is something to count.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Widgets.h"

class BunkerController;
class Tower_Unlock_Icon;
class UnlockBunkerPopUp;
class UnlockMiniPanel;

class TowerCanvas : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    static engine::Ref<TowerCanvas> instance;
    int32_t level = 0;
    engine::Ref<engine::ui::Text> levelText; // "2" bunkers unlocked
    engine::TemplateRef unlockIcon;          // UnlockBunkerPopUp
    engine::TemplateRef miniPanel;           // UnlockMiniPanel
    engine::TemplateRef unlockedPrompt;      // DeleteTower, over a bunker just unlocked
    engine::Ref<Tower_Unlock_Icon> hint;
    engine::Ref<engine::GameObject> counter; // the count's panel, shown from the first unlock on
    int32_t price = 150;
    float offerDistance = 60;
    engine::Ref<engine::Transform> dock; // the coin's fixed place on the battle screen
    engine::TemplateRef marker;          // the sign over the bunker on offer

    // --- Operations -------------------------------------------------------------------------------
    void CheckLevel();
    void ResetStars();
    void Unlocked(BunkerController* bunker); // the unlock panel's confirmation went through
    BunkerController* Offered() const;       // the bunker the icon stands over, or none

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    BunkerController* BestOffer() const;
    void Offer(BunkerController* bunker);
    void OpenPanel();
    void TapCoin();
    void ShowPrice();
    void ShowLevel();
    void MaybeShowHint();
    engine::Ref<UnlockBunkerPopUp> icon_;
    engine::Ref<UnlockMiniPanel> panel_;
    engine::Ref<UnlockBunkerPopUp> marker_;
    float nextLook_ = 0;
    bool hintShown_ = false; // once per level: it stays until closed or a bunker is unlocked
};
