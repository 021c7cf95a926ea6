#include "game/ghost/GhostAirship.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/level/LevelManager.h"
#include "game/progression/LevelRewards.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<GhostAirship> GhostAirship::instance;

namespace {

std::vector<MeshRenderer*> RenderersOf(GameObject* hull) {
    std::vector<MeshRenderer*> out;
    if (hull) hull->GetComponentsInChildren<MeshRenderer>(out, true);
    return out;
}

// The airship's own place and heading (its hull turns inside it).
GhostPose PoseOf(const PlayerController& ship) {
    const quat heading =
        ship.characterHolder ? ship.characterHolder->rotation() : ship.transform().rotation();
    return {ship.transform().position(), HeadingOf(heading)};
}

std::filesystem::path GhostFile(const SaveManager& save, int32_t level, int32_t stage) {
    const std::string path = save.SavePath();
    if (path.empty()) return {};
    return std::filesystem::path(path).parent_path() / GhostFileName(level, stage);
}

} // namespace

void GhostAirship::OnCreate() {
    instance = this;
    recorder_ = GhostRecorder(sampleRate);
}

void GhostAirship::OnStart() {
    for (size_t i = 0; i < hulls.size(); ++i) {
        for (MeshRenderer* r : RenderersOf(hulls[i].Get())) parts_.push_back({i, r, r->color.a});
        if (hulls[i]) hulls[i]->SetActive(false);
    }
}

void GhostAirship::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

bool GhostAirship::IsShown() const {
    GameObject* hull = Hull();
    return hull && hull->activeInHierarchy();
}

GameObject* GhostAirship::Hull() const {
    if (!flying_ || flying_->airship < 0 || static_cast<size_t>(flying_->airship) >= hulls.size())
        return nullptr;
    return hulls[static_cast<size_t>(flying_->airship)].Get();
}

// The level is in the scene: its number, its ghost read. False until then.
bool GhostAirship::Begin() {
    LevelManager* levels = LevelManager::instance.Get();
    GameManager* game = GameManager::instance.Get();
    SaveManager* save = SaveManager::instance.Get();
    if (!levels || !levels->hasSpwaned || !game || !save || !save->hasLoaded) return false;
    begun_ = true;
    const int32_t level = LevelRewards::instance ? LevelRewards::instance->PlayedLevel() : game->levelNo;
    // Past the last shipped layout every start draws one at random, and the day's battlefield is the
    // generator's: no run there is a try of the same battlefield again.
    if (level < 1 || level > static_cast<int32_t>(levels->levels.size()) || levels->isLevelPicked ||
        game->dailyDate != 0)
        return true;
    level_ = level;
    stage_ = game->replayedLevel > 0 ? std::max(game->replayedStage, 1) : 1;
    const PlayerController* ship = PlayerController::instance.Get();
    recorder_.Start(level_, stage_, ship ? static_cast<int32_t>(ship->airShipType) : 0);
    const std::filesystem::path file = GhostFile(*save, level_, stage_);
    if (file.empty()) return true;
    GhostRead read = ReadGhostFile(*save->fileSystem, file, level_, stage_, std::chrono::system_clock::now());
    if (!read.logLine.empty()) log::Warning("{}", read.logLine);
    flying_ = std::move(read.track);
    return true;
}

void GhostAirship::OnLateUpdate() {
    if (!begun_ && !Begin()) return;
    if (level_ == 0) return;
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    if (game->hasStarted && !game->LevelOver()) {
        playSeconds_ += static_cast<double>(time::Delta());
        if (const PlayerController* ship = PlayerController::instance.Get())
            recorder_.Take(playSeconds_, PoseOf(*ship));
    }
    if (game->hasWon && !kept_) KeepIfBest();
    Follow();
}

// The ghost at its pose of this moment of the run, fading once its own run is over.
void GhostAirship::Follow() {
    GameManager* game = GameManager::instance.Get();
    GameObject* hull = Hull();
    for (const Ref<GameObject>& other : hulls)
        if (other && other.Get() != hull && other->activeSelf()) other->SetActive(false);
    if (!hull) return;
    const double over = flying_ ? playSeconds_ - flying_->seconds : 0;
    const float alpha = fadeSeconds > 0 ? std::clamp(1 - static_cast<float>(over) / fadeSeconds, 0.0f, 1.0f)
                                        : (over > 0 ? 0.0f : 1.0f);
    const bool show = game && game->isGhostOn && alpha > 0;
    if (hull->activeSelf() != show) hull->SetActive(show);
    if (show) Place(alpha);
}

void GhostAirship::Place(float alpha) {
    std::optional<GhostPose> pose = flying_->PoseAt(playSeconds_);
    if (!pose) return;
    transform().SetPositionAndRotation(pose->position, RotationOf(pose->heading));
    for (HullPart& part : parts_)
        if (MeshRenderer* r = part.renderer.Get(); r && static_cast<int32_t>(part.hull) == flying_->airship)
            r->color.a = part.alpha * alpha;
}

// A won run: kept as the level's ghost when it is the level's new personal best (the quickest win,
// or the first), and whenever the level has no ghost yet; without the bests, when it is quicker
// than the ghost kept.
void GhostAirship::KeepIfBest() {
    kept_ = true;
    GameManager* game = GameManager::instance.Get();
    SaveManager* save = SaveManager::instance.Get();
    if (!game || !save || game->saveDisabled) return;
    const LevelRewards* rewards = LevelRewards::instance.Get();
    const bool judged = rewards && rewards->settled();
    GhostTrack run = recorder_.Finish(judged ? rewards->playSeconds : playSeconds_);
    const bool best = judged ? rewards->bestNews.quicker : !flying_ || run.seconds < flying_->seconds;
    if (run.poses.empty() || (flying_ && !best)) return;
    const std::filesystem::path file = GhostFile(*save, level_, stage_);
    if (file.empty()) return;
    if (FsError error = WriteGhostFile(*save->fileSystem, file, run))
        log::Warning("{}; the level's ghost stays as it was", *error);
}

SKY_REGISTER_COMPONENT(GhostAirship) {
    r.Field("hulls", &GhostAirship::hulls);
    r.Field("sampleRate", &GhostAirship::sampleRate);
    r.Field("fadeSeconds", &GhostAirship::fadeSeconds);
}
