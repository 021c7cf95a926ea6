#include "game/progression/LevelRewards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/level/FortressController.h"
#include "game/progression/DailyPanel.h"
#include "game/progression/FillabeImageController.h"
#include "game/progression/PrgoressLineController.h"
#include "game/progression/SavedPlayer.h"
#include "game/progression/XP_CollectionPanel.h"
#include "game/save/PersonalBests.h"
#include "game/save/SaveData.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

engine::Ref<LevelRewards> LevelRewards::instance;

SKY_REGISTER_COMPONENT(LevelRewards) {
    r.Field("baseReward", &LevelRewards::baseReward);
    r.Field("rewardPerLevel", &LevelRewards::rewardPerLevel);
    r.Field("healthForStar", &LevelRewards::healthForStar);
    r.Field("parSeconds", &LevelRewards::parSeconds);
    r.Field("parPerLevel", &LevelRewards::parPerLevel);
    r.Field("fillPerWin", &LevelRewards::fillPerWin);
    r.Field("fullBarBonus", &LevelRewards::fullBarBonus);
    r.Field("stars", &LevelRewards::stars);
    r.Field("litStar", &LevelRewards::litStar);
    r.Field("unlitStar", &LevelRewards::unlitStar);
    r.Field("progressBar", &LevelRewards::progressBar);
    r.Field("bonusPopup", &LevelRewards::bonusPopup);
    r.Field("bonusText", &LevelRewards::bonusText);
    r.Field("bestText", &LevelRewards::bestText);
    r.Field("cashWaves", &LevelRewards::cashWaves);
}

int32_t LevelRewards::Stars(float healthLeft, double seconds, double par, float healthForStar) {
    int32_t earned = 1;
    if (healthLeft >= healthForStar) ++earned;
    if (seconds <= par) ++earned;
    return earned;
}

// Three stars pay the level's full reward, two four fifths, one three fifths.
int32_t LevelRewards::Reward(int32_t level, int32_t stars, int32_t base, int32_t perLevel) {
    // Worked in 64 bits and capped at the most cash a balance holds: no level pays a wrapped sum.
    const int64_t full = int64_t{base} + int64_t{perLevel} * std::max<int64_t>(0, int64_t{level} - 1);
    const int64_t paid = full * (2 + std::clamp(stars, 1, 3)) / 5;
    return static_cast<int32_t>(std::clamp<int64_t>(paid, 0, static_cast<int64_t>(kMostCash)));
}

int32_t LevelRewards::PlayedLevel() const {
    GameManager* game = GameManager::instance.Get();
    if (!game) return 1;
    return game->replayedLevel > 0 ? game->replayedLevel : game->levelNo;
}

void LevelRewards::OnUpdate() {
    GameManager* game = GameManager::instance.Get();
    if (!game || !game->hasStarted || game->LevelOver()) return;
    playSeconds += static_cast<double>(engine::time::Delta());
}

void LevelRewards::Settle() {
    if (settled_) return;
    settled_ = true;
    PlayerController* airship = PlayerController::instance.Get();
    const float healthLeft = airship && airship->_health > 0 ? airship->health / airship->_health : 1;
    const int32_t level = PlayedLevel();
    starsEarned = Stars(healthLeft, playSeconds, parSeconds + parPerLevel * static_cast<float>(level - 1),
                        healthForStar);
    reward = Reward(level, starsEarned, baseReward, rewardPerLevel);
    // A boss level's win pays the fallen fortress's bounty on top.
    const int64_t bounty = FortressController::BountyWon();
    reward = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{reward} + bounty, 0, static_cast<int64_t>(kMostCash)));
    GameManager* game = GameManager::instance.Get();
    KeepBest(game);
    if (game && game->dailyDate != 0) {
        // The day's battlefield pays as a win of the level the player is on, once a day; it is no
        // stage of a level, so the map's stars stay as they are.
        if (DailyPanel::TodayUnpaid())
            DailyPanel::MarkPaid();
        else
            reward = 0;
        if (airship) airship->WiningReward = reward;
        return;
    }
    if (airship) airship->WiningReward = reward;
    // The map's stars and the stage selector's ticks: a first win is the level's first stage.
    const int32_t stage = game && game->replayedLevel > 0 ? std::max(game->replayedStage, 1) : 1;
    if (SaveManager* save = SaveManager::instance.Get()) save->RecordWin(level, stage, starsEarned);
}

void LevelRewards::KeepBest(const GameManager* game) {
    std::string key;
    if (game && game->dailyDate != 0)
        key = PersonalBests::DailyKey(
            {game->dailyDate / 10000, game->dailyDate / 100 % 100, game->dailyDate % 100});
    else
        key =
            PersonalBests::LevelKey(PlayedLevel(), game && game->replayedLevel > 0 ? game->replayedStage : 1);
    bestNews = bests::RecordWin(key, playSeconds, starsEarned);
    const BestNews& news = bestNews;
    if (news.now.seconds <= 0)
        bestLine.clear();
    else if (news.quicker)
        bestLine = "New best: " + bests::SecondsText(news.now.seconds);
    else
        bestLine = "Best: " + bests::SecondsText(news.now.seconds);
}

void LevelRewards::ShowOnWinningPanel() {
    if (bestText) bestText->SetText(bestLine);
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::ui::Image* star = stars[i].Get())
            star->color = static_cast<int32_t>(i) < starsEarned ? litStar : unlitStar;
    if (XP_CollectionPanel* cash = XP_CollectionPanel::instance.Get())
        if (PlayerController* airship = PlayerController::instance.Get())
            for (int32_t i = 0; i < cashWaves; ++i) cash->PlayCahswaves(&airship->gameObject(), 0);
    // A first win moves the battle screen's line of levels on (a replayed stage does not).
    if (PrgoressLineController* line = PrgoressLineController::instance.Get())
        if (line->countsLevels && GameManager::instance && GameManager::instance->replayedLevel == 0)
            line->StagePassed();
    FillabeImageController* bar = progressBar.Get();
    if (!bar) return;
    // A daily battlefield flown again the same day pays nothing, and fills nothing towards a bonus.
    if (GameManager::instance && GameManager::instance->dailyDate != 0 && reward == 0) return;
    const PlayerSaveData* saved = SavedPlayerRecord();
    const float before = saved ? saved->fillableImage : 0;
    bar->FillObject(fillPerWin);
    // The bar fills up with this win: the bonus is paid now, while the bar runs up to full.
    if (!bonusPaid_ && bar->fillValue >= 1 && before < 1) {
        bonusPaid_ = true;
        if (GameManager* game = GameManager::instance.Get()) game->GetCash(fullBarBonus);
        if (bonusText) {
            // Appended (not `"+" + ...`: GCC 12 warns falsely, -Wrestrict, inside libstdc++'s
            // operator+ when a release build inlines it).
            std::string text = "+";
            text += std::to_string(fullBarBonus);
            bonusText->SetText(text);
        }
        if (bonusPopup) bonusPopup->SetActive(true);
    }
}
