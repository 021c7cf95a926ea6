#include "game/progression/DailyPanel.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/level/LevelManager.h"
#include "game/progression/LevelRewards.h"
#include "game/save/SideFile.h"
#include "game/state/GameManager.h"

engine::Ref<DailyPanel> DailyPanel::instance;
std::optional<DailyDate> DailyPanel::dateOverride;

namespace {
// The record is a few dozen bytes: anything much larger is not ours.
constexpr size_t kLargestRecord = 4096;
} // namespace

SKY_REGISTER_COMPONENT(DailyPanel) {
    r.Field("button", &DailyPanel::button);
    r.Field("lessonCard", &DailyPanel::lessonCard);
    r.Field("captionText", &DailyPanel::captionText);
    r.Action("PlayDaily", &DailyPanel::PlayDaily);
    r.Action("CloseLesson", &DailyPanel::CloseLesson);
}

DailyDate DailyPanel::Today() {
    return dateOverride ? *dateOverride : daily::TodayUtc();
}

DailyRecord DailyPanel::ReadRecord() {
    DailyRecord record;
    std::filesystem::path file = SideFilePath(kFileName);
    if (file.empty()) return record;
    std::string bytes;
    FileRead got = RealFileSystem().ReadAll(file, bytes, kLargestRecord);
    if (got.status != ReadStatus::Read) return record; // none yet, or not one to read: a fresh record
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object()) {
        engine::log::Warning("{}: not a daily record; a fresh one replaces it", file.string());
        return record;
    }
    if (auto it = j.find("lessonSeen"); it != j.end() && it->is_boolean())
        record.lessonSeen = it->get<bool>();
    if (auto it = j.find("paidDay"); it != j.end() && it->is_number_integer()) {
        const int64_t day = it->get<int64_t>();
        if (day >= 19700101 && day <= 99991231) record.paidDay = static_cast<int32_t>(day);
    }
    return record;
}

void DailyPanel::WriteRecord(const DailyRecord& record) {
    std::filesystem::path file = SideFilePath(kFileName);
    if (file.empty()) return;
    nlohmann::json j{{"lessonSeen", record.lessonSeen}, {"paidDay", record.paidDay}};
    if (FsError error = WriteSideFile(RealFileSystem(), file, j.dump()))
        engine::log::Warning("daily record not written: {}", *error);
}

bool DailyPanel::TodayUnpaid() {
    return ReadRecord().paidDay != daily::DateKey(Today());
}

void DailyPanel::MarkPaid() {
    DailyRecord record = ReadRecord();
    record.paidDay = daily::DateKey(Today());
    WriteRecord(record);
}

void DailyPanel::OnUpdate() {
    // The save is loaded in the scene's first frame: the level reached is known from then on.
    const int32_t reached = GameManager::instance ? GameManager::instance->levelNo : 1;
    if (reached != shownFor_) Refresh(reached);
}

void DailyPanel::OnDisable() {
    if (lessonCard) lessonCard->SetActive(false);
}

void DailyPanel::Refresh(int32_t levelReached) {
    shownFor_ = levelReached;
    const bool open = levelReached >= daily::kFirstLevel;
    if (button) button->SetActive(open);
    if (!open) return;
    const DailyRecord record = ReadRecord();
    if (lessonCard) lessonCard->SetActive(!record.lessonSeen);
    if (!captionText) return;
    if (record.paidDay == daily::DateKey(Today())) {
        captionText->SetText("Paid today");
    } else if (LevelRewards* rewards = LevelRewards::instance.Get()) {
        const int32_t most =
            LevelRewards::Reward(levelReached, 3, rewards->baseReward, rewards->rewardPerLevel);
        captionText->SetText("Up to +" + std::to_string(most));
    }
}

void DailyPanel::CloseLesson() {
    if (lessonCard) lessonCard->SetActive(false);
    DailyRecord record = ReadRecord();
    if (record.lessonSeen) return;
    record.lessonSeen = true;
    WriteRecord(record);
}

void DailyPanel::PlayDaily() {
    GameManager* game = GameManager::instance.Get();
    LevelManager* levels = LevelManager::instance.Get();
    if (!game || !levels || levels->levels.empty()) return;
    const DailyDate today = Today();
    game->dailyDate = daily::DateKey(today);
    levels->isLevelPicked = true;
    levels->levelNumber =
        daily::LayoutIndex(today, game->levelNo, static_cast<int32_t>(levels->levels.size()));
    // The battle's own draws start from the day's seed as well: the same field plays the same way
    // for every pilot that day.
    engine::SharedRandom().Seed(daily::Seed(today));
    if (lessonCard && lessonCard->activeSelf()) CloseLesson();
}
