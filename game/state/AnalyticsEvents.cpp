/*
 * Turns each milestone call into one Send, pairing the event name from the header with its fields,
 * if it has some, under the keys the service reads. No state is kept, so a second call sends a
 * second event.
 */
#include "game/state/AnalyticsEvents.h"

#include "engine/platform/Analytics.h"

namespace AnalyticsEvents {

using engine::analytics::Send;

void GameplayStarted() {
    Send(kGameplayStarted);
}
void LevelStarted(int32_t levelId) {
    Send(kLevelStarted, {{"levelId", levelId}});
}
void MissionStarted(const std::string& missionId) {
    Send(kMissionStarted, {{"missionId", missionId}});
}
void LevelCompleted() {
    Send(kLevelCompleted);
}
void MissionCompleted(const std::string& missionId, const std::string& reward) {
    Send(kMissionCompleted, {{"missionId", missionId}, {"reward", reward}});
}
void MissionFailed(const std::string& missionId) {
    Send(kMissionFailed, {{"missionId", missionId}});
}
void LevelFailed(const std::string& reason) {
    Send(kLevelFailed, {{"reason", reason}});
}

} // namespace AnalyticsEvents
