#pragma once
// What a won level pays: a medal for each of the level's three challenges the win met (no life lost,
// the airship above half its health, a finish under the level's time), stars as many as the medals
// (a win has at least one), and cash that grows with the level, the stars and the stage's tier. The
// medals are kept for the stage flown; all three open the level's next stage. On the winning panel
// it lights the medals with their challenges, says what the win opened, flies the cash to the
// counter and fills the progress bar by one win; a full bar pays a bonus.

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
    float healthForMedal = 0.5f; // the airship's share of its health to stay above for its medal
    float parSeconds = 75;       // a finish this quick (plus parPerLevel per level) earns its medal
    float parPerLevel = 5;
    float fillPerWin = 0.2f; // five wins fill the bar
    int32_t fullBarBonus = 150;

    // --- The winning panel ------------------------------------------------------------------------
    std::vector<engine::Ref<engine::ui::Image>> stars; // the three medals, in the challenges' order
    engine::Color litStar{1, 0.78f, 0.24f, 1};
    engine::Color unlitStar{0.55f, 0.52f, 0.48f, 0.6f};
    engine::Color keptStar{0.86f, 0.72f, 0.42f, 0.85f};        // earned by an earlier win of the stage
    std::vector<engine::Ref<engine::ui::Text>> challengeTexts; // under each medal, what it asks
    engine::Ref<engine::ui::Text> stageText;                   // "STAGE 2"
    engine::Ref<engine::ui::Text> unlockText; // what the medals open, or what opening it asks
    engine::Ref<FillabeImageController> progressBar;
    engine::Ref<engine::GameObject> bonusPopup; // shown when the bar fills up
    engine::Ref<engine::ui::Text> bonusText;
    // "New best: 41.2 s" (quicker than before, or the first win kept) or "Best: 38.0 s".
    engine::Ref<engine::ui::Text> bestText;
    int32_t cashWaves = 8; // coin bursts flown from the airship to the counter

    // --- State ------------------------------------------------------------------------------------
    double playSeconds = 0;   // since play started
    int32_t medalsEarned = 0; // the challenges this win met
    int32_t medalsKept = 0;   // the stage's medals after it, earlier wins' included
    int32_t starsEarned = 0;
    int32_t reward = 0;
    bool livesLost = false; // a unit got to the end of its road
    bool nextStageOpened = false;
    std::string bestLine; // what the winning panel's best line reads
    BestNews bestNews;    // what the win did to the best kept for it

    // --- Operations -------------------------------------------------------------------------------
    static int32_t Medals(bool lifeLost, float healthLeft, double seconds, double par, float healthForMedal);
    // `stageReward`: the stage tier's pay, times the level's.
    static int32_t Reward(int32_t level, int32_t stars, int32_t base, int32_t perLevel,
                          float stageReward = 1);
    // The three challenges' words for `level`, in the medals' order.
    static std::vector<std::string> Challenges(double parSeconds);
    double ParFor(int32_t level) const;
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
    void ShowMedals();
    bool settled_ = false;
    bool bonusPaid_ = false;
};
