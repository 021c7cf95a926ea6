#pragma once
// The milestones of play reported to the publisher's analytics service, with the names and fields
// the service expects. Sent and forgotten: nothing waits for an answer.

#include <cstdint>
#include <string>

namespace AnalyticsEvents {

inline constexpr const char* kGameplayStarted = "GameplayStarted";
inline constexpr const char* kLevelStarted = "LevelStarted";
inline constexpr const char* kMissionStarted = "MissionStarted";
inline constexpr const char* kLevelCompleted = "LevelCompleted";
inline constexpr const char* kMissionCompleted = "MissionCompleted";
inline constexpr const char* kMissionFailed = "MissionFailed";
inline constexpr const char* kLevelFailed = "LevelFailed";

void GameplayStarted();
void LevelStarted(int32_t levelId);                // field "levelId" (a number)
void MissionStarted(const std::string& missionId); // field "missionId"
void LevelCompleted();
void MissionCompleted(const std::string& missionId, const std::string& reward); // "missionId", "reward"
void MissionFailed(const std::string& missionId);                               // "missionId"
void LevelFailed(const std::string& reason);                                    // "reason"

} // namespace AnalyticsEvents
