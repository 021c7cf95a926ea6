#pragma once
// What a won level pays: stars for how it went (one for the win, one for coming home with most of
// the airship's health, one for a quick finish) and cash that grows with the level and the stars.
// On the winning panel it lights the stars, flies the cash to the counter and fills the progress
// bar by one win; a full bar pays a bonus.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/save/PersonalBests.h"

class FillabeImageController;

class GameManager;

class LevelRewards : public engine::Component {
public:
    static engine::Ref<LevelRewards> instance;

    // --- Rules ------------------------------------------------------------------------------------
    int32_t baseReward = 100;    // level 1 with three stars
    int32_t rewardPerLevel = 50; // added per level after the first
    float healthForStar = 0.6f;  // share of the airship's health left for the second star
    float parSeconds = 75;       // a finish this quick (plus parPerLevel per level) earns the third
    float parPerLevel = 5;
    float fillPerWin = 0.2f; // five wins fill the bar
    int32_t fullBarBonus = 150;

    // --- The winning panel ------------------------------------------------------------------------
    std::vector<engine::Ref<engine::ui::Image>> stars;
    engine::Color litStar{1, 0.78f, 0.24f, 1};
    engine::Color unlitStar{0.55f, 0.52f, 0.48f, 0.6f};
    engine::Ref<FillabeImageController> progressBar;
    engine::Ref<engine::GameObject> bonusPopup; // shown when the bar fills up
    engine::Ref<engine::ui::Text> bonusText;
    // "New best: 41.2 s" (quicker than before, or the first win kept) or "Best: 38.0 s".
    engine::Ref<engine::ui::Text> bestText;
    int32_t cashWaves = 8; // coin bursts flown from the airship to the counter

    // --- State ------------------------------------------------------------------------------------
    double playSeconds = 0; // since play started
    int32_t starsEarned = 0;
    int32_t reward = 0;
    std::string bestLine; // what the winning panel's best line reads
    BestNews bestNews;    // what the win did to the best kept for it

    // --- Operations -------------------------------------------------------------------------------
    static int32_t Stars(float healthLeft, double seconds, double par, float healthForStar);
    static int32_t Reward(int32_t level, int32_t stars, int32_t base, int32_t perLevel);
    int32_t PlayedLevel() const;
    // The win's time and stars kept among the personal bests; `bestLine` says how it stands.
    void KeepBest(const GameManager* game);
    // The win is in: works out the stars and sets what the airship pays.
    void Settle();
    // The winning panel is up: stars, the cash flying in, the progress bar.
    void ShowOnWinningPanel();
    bool settled() const { return settled_; } // the win is in and its best kept

    void OnCreate() override { instance = this; }
    void OnUpdate() override;

private:
    bool settled_ = false;
    bool bonusPaid_ = false;
};
