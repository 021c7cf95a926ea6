#include "game/progression/LevelRewards.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/base/HeartsPanelController.h"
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
#include "game/state/StageTier.h"

engine::Ref<LevelRewards> LevelRewards::instance;

SKY_REGISTER_COMPONENT(LevelRewards) {
    r.Field("baseReward", &LevelRewards::baseReward);
    r.Field("rewardPerLevel", &LevelRewards::rewardPerLevel);
    r.Field("healthForMedal", &LevelRewards::healthForMedal);
    r.Field("parSeconds", &LevelRewards::parSeconds);
    r.Field("parPerLevel", &LevelRewards::parPerLevel);
    r.Field("fillPerWin", &LevelRewards::fillPerWin);
    r.Field("fullBarBonus", &LevelRewards::fullBarBonus);
    r.Field("stars", &LevelRewards::stars);
    r.Field("litStar", &LevelRewards::litStar);
    r.Field("unlitStar", &LevelRewards::unlitStar);
    r.Field("keptStar", &LevelRewards::keptStar);
    r.Field("challengeTexts", &LevelRewards::challengeTexts);
    r.Field("stageText", &LevelRewards::stageText);
    r.Field("unlockText", &LevelRewards::unlockText);
    r.Field("progressBar", &LevelRewards::progressBar);
    r.Field("bonusPopup", &LevelRewards::bonusPopup);
    r.Field("bonusText", &LevelRewards::bonusText);
    r.Field("bestText", &LevelRewards::bestText);
    r.Field("cashWaves", &LevelRewards::cashWaves);
}

int32_t LevelRewards::Medals(bool lifeLost, float healthLeft, double seconds, double par,
                             float healthForMedal) {
    int32_t medals = 0;
    if (!lifeLost) medals |= LevelProgress::kNoLifeLost;
    if (healthLeft > healthForMedal) medals |= LevelProgress::kAboveHalfHealth;
    if (seconds <= par) medals |= LevelProgress::kUnderTime;
    return medals;
}

// Three stars pay the level's full reward, two four fifths, one three fifths; a harder stage pays
// its tier's times that.
int32_t LevelRewards::Reward(int32_t level, int32_t stars, int32_t base, int32_t perLevel,
                             float stageReward) {
    // Worked in 64 bits and capped at the most cash a balance holds: no level pays a wrapped sum.
    const int64_t full = int64_t{base} + int64_t{perLevel} * std::max<int64_t>(0, int64_t{level} - 1);
    int64_t paid = full * (2 + std::clamp(stars, 1, 3)) / 5;
    if (stageReward != 1 && std::isfinite(stageReward))
        paid = static_cast<int64_t>(std::llround(static_cast<double>(paid) *
                                                 std::clamp(static_cast<double>(stageReward), 0.0, 100.0)));
    return static_cast<int32_t>(std::clamp<int64_t>(paid, 0, static_cast<int64_t>(kMostCash)));
}

std::vector<std::string> LevelRewards::Challenges(double par) {
    const auto whole = static_cast<int64_t>(std::floor(std::max(par, 0.0)));
    return {"No life lost", "Health over 50%", fmt::format("Under {}:{:02}", whole / 60, whole % 60)};
}

double LevelRewards::ParFor(int32_t level) const {
    return parSeconds + parPerLevel * static_cast<float>(std::max(level, 1) - 1);
}

int32_t LevelRewards::PlayedLevel() const {
    GameManager* game = GameManager::instance.Get();
    if (!game) return 1;
    // A replayed stage is judged by its own number, not by the level the player has reached.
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
    const HeartsPanelController* hearts = HeartsPanelController::instance.Get();
    livesLost = hearts && hearts->livesLost > 0;
    medalsEarned = Medals(livesLost, healthLeft, playSeconds, ParFor(level), healthForMedal);
    starsEarned = std::clamp(LevelProgress::Count(medalsEarned), 1, LevelProgress::kMostStars);
    reward = Reward(level, starsEarned, baseReward, rewardPerLevel, PlayedStageTier().reward);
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
        medalsKept = medalsEarned;
        return;
    }
    if (airship) airship->WiningReward = reward;
    // The map's medals and the stage selector's ticks: a first win is the level's first stage.
    const int32_t stage = PlayedStage();
    if (SaveManager* save = SaveManager::instance.Get()) {
        const bool wasOpen = save->progress.Of(level).Open(stage + 1);
        save->RecordWin(level, stage, medalsEarned);
        const LevelProgress::Level after = save->progress.Of(level);
        medalsKept = after.MedalsOf(stage);
        nextStageOpened = !wasOpen && after.Open(stage + 1);
    } else {
        medalsKept = medalsEarned;
    }
}

void LevelRewards::ShowMedals() {
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::ui::Image* star = stars[i].Get();
        if (!star) continue;
        const int32_t medal = 1 << i;
        star->color = (medalsEarned & medal) ? litStar : (medalsKept & medal) ? keptStar : unlitStar;
    }
    const int32_t level = PlayedLevel();
    const std::vector<std::string> words = Challenges(ParFor(level));
    for (size_t i = 0; i < challengeTexts.size() && i < words.size(); ++i)
        if (engine::ui::Text* text = challengeTexts[i].Get()) text->SetText(words[i]);
    const int32_t stage = PlayedStage();
    // The day's battlefield is no stage of a level: its medals open nothing.
    const bool daily = GameManager::instance && GameManager::instance->dailyDate != 0;
    if (stageText) stageText->SetText(daily ? std::string() : fmt::format("STAGE {}", stage));
    if (!unlockText) return;
    if (daily || stage >= LevelProgress::kStages)
        unlockText->SetText("");
    else if (nextStageOpened)
        unlockText->SetText(fmt::format("Stage {} open: harder, pays more", stage + 1));
    else if (medalsKept == LevelProgress::kAllMedals)
        unlockText->SetText(fmt::format("Stage {} is open", stage + 1));
    else
        unlockText->SetText(fmt::format("All 3 medals open stage {}", stage + 1));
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
    ShowMedals();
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
