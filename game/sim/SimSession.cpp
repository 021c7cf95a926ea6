#include "game/sim/SimSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/OffScreenIndicator.h"
#include "game/airship/BombLoader.h"
#include "game/airship/PlayerController.h"
#include "game/front/RoadBase.h"
#include "game/progression/DailyPanel.h"
#include "game/progression/LevelRewards.h"
#include "game/sim/PilotSight.h"
#include "game/state/GameManager.h"
#include "game/state/StageTier.h"

// Runs after every physics step: the step just taken is counted (and recorded), and the pilot
// chooses the stick for the next one.
class SimSession::StepTap final : public engine::FrameSystem {
public:
    explicit StepTap(SimSession& session) : session_(session) {}
    void RunPhase(engine::FramePhase, engine::World&) override {
        // The control still holds what the finished step read, so it is recorded before FeedStick
        // overwrites it.
        if (session_.record_)
            session_.record_->steps.push_back(session_.input_.controls().ReadVec2(kStickPath));
        // Counted before feeding: after step 0 the count is 1, and the pilot is asked for step 1.
        ++session_.steps_;
        if (session_.pilot_.HoldsStick()) session_.FeedStick();
    }

private:
    SimSession& session_;
};

SimSession::SimSession(engine::World& world, engine::input::InputSystem& input, SimPilot& pilot,
                       ReplayRecord* record)
    : world_(world), input_(input), pilot_(pilot), record_(record), tap_(new StepTap(*this)) {
    world_.AddSystem(engine::FramePhase::FixedStep, tap_);
}

SimSession::~SimSession() {
    // Unregistered before it is deleted, so the world is not left pointing at a dead system.
    world_.RemoveSystem(tap_);
    delete tap_;
}

void SimSession::FeedStick() {
    engine::vec2 v = pilot_.Stick(world_, steps_);
    // Each axis is clamped alone: (1.5, -0.2) becomes (1, -0.2), and (1, 1) keeps its length of
    // about 1.41.
    v = glm::clamp(v, engine::vec2(-1), engine::vec2(1));
    input_.controls().SendValue(kStickPath, v);
}

bool SimSession::Frame() {
    auto start = std::chrono::steady_clock::now();
    if (!cashTaken_) {
        if (GameManager* game = GameManager::instance.Get()) cashBefore_ = game->Currency();
        // What a win of the level pays at least, taken before a win raises the level number.
        if (LevelRewards* rewards = LevelRewards::instance.Get())
            winReward_ = LevelRewards::Reward(rewards->PlayedLevel(), 1, rewards->baseReward,
                                              rewards->rewardPerLevel, PlayedStageTier().reward);
        else if (PlayerController* ship = PlayerController::instance.Get())
            winReward_ = ship->WiningReward;
        // The day's battlefield pays its first win of the day only.
        if (GameManager* game = GameManager::instance.Get())
            if (game->dailyDate != 0 && !DailyPanel::TodayUnpaid()) winReward_ = 0;
        cashTaken_ = true;
    }
    if (frames_ == 0 && pilot_.HoldsStick()) FeedStick();
    pilot_.BeforeFrame(world_, input_, world_.clock().frameCount + 1);
    if (pilot_.PressBigBomb(world_, frames_)) {
        BombLoader* loader = BombLoader::instance.Get();
        if (loader && loader->_Button) {
            loader->_Button->Click();
            if (record_) record_->bombFrames.push_back(frames_);
        }
    }
    world_.RunFrame(kFrameTime);
    ++frames_;
    CountView();
    if (trace_ && traceFrames_ > 0 && frames_ % traceFrames_ == 0) TraceLine();
    wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return !LevelOver();
}

SimOutcome SimSession::Run(double maxSeconds) {
    // 90 s gives 5400 frames. The limit is compared with all frames of the session, so a second
    // Run(90) after a full one adds none.
    auto limit = static_cast<int64_t>(std::llround(maxSeconds * 60));
    while (frames_ < limit && Frame()) {
    }
    return Outcome();
}

// Whether the screen shows a standing target (every one carries an indicator), counted over the
// frames of play.
void SimSession::CountView() {
    GameManager* game = GameManager::instance.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!game || !camera || game->playingState != GameManager::PlayingState::Playing) return;
    ++framesPlaying_;
    const auto w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    for (engine::ui::OffScreenIndicator* indicator : engine::ui::OffScreenIndicator::Enabled()) {
        if (!indicator->isActiveAndEnabled()) continue;
        engine::vec3 s = camera->WorldToScreenPoint(indicator->transform().position());
        if (s.z > 0 && s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) {
            ++framesTargetInView_;
            return;
        }
    }
}

void SimSession::Trace(std::ostream* out, double seconds) {
    trace_ = out;
    // 0.5 s means a line every 30 frames; 0 s is raised to every frame, which keeps the modulo in
    // Frame valid.
    traceFrames_ = std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds / kFrameTime)));
}

void SimSession::TraceLine() {
    char line[160];
    double t = static_cast<double>(frames_) * kFrameTime;
    PlayerController* ship = PlayerController::instance.Get();
    if (ship) {
        engine::vec3 p = ship->transform().position();
        engine::vec3 v = ship->Rb ? ship->Rb->velocity() : engine::vec3(0);
        GameManager* game = GameManager::instance.Get();
        std::snprintf(line, sizeof line,
                      "%7.1f s  airship (%6.1f %5.1f %6.1f) moving (%5.1f %5.1f) health %4.0f%s%s", t, p.x,
                      p.y, p.z, v.x, v.z, ship->health, ship->canMove ? "" : " no ground",
                      game && !game->gameInputEnabled ? " input off" : "");
    } else {
        std::snprintf(line, sizeof line, "%7.1f s  no airship", t);
    }
    *trace_ << line;
    if (RoadBase* front = RoadBase::instance.Get()) {
        *trace_ << "  targets left " << front->targets.size() << "/" << front->allCount;
        if (front->targets.size() <= 3) // the last few by name, and where they stand
            for (const engine::Ref<engine::Transform>& target : front->targets)
                if (engine::Transform* t = target.Get()) {
                    engine::vec3 p = t->position();
                    std::snprintf(line, sizeof line, " %s (%.0f %.0f)", t->gameObject().name().c_str(), p.x,
                                  p.z);
                    *trace_ << line;
                }
    }
    if (std::string intent = pilot_.Intent(); !intent.empty()) *trace_ << "  " << intent;
    *trace_ << '\n';
}

const char* LossReasonName(int32_t cause) {
    using C = PlayerController::LossCause;
    switch (static_cast<C>(cause)) {
    case C::AirshipDestroyed:
        return "airship destroyed";
    case C::Lives:
        return "lives";
    case C::Base:
        return "base";
    case C::EnemyPassed:
        return "enemy passed";
    case C::KillerVolume:
        return "killer volume";
    case C::Unflown:
        return "unflown";
    case C::None:
        break;
    }
    return "lost";
}

SimOutcome SimSession::Outcome() const {
    SimOutcome o;
    GameManager* game = GameManager::instance.Get();
    o.won = game && game->HasWon();
    o.lost = game && game->HasLost() && !o.won;
    if (o.lost) {
        PlayerController* ship = PlayerController::instance.Get();
        o.reason = LossReasonName(ship ? static_cast<int32_t>(ship->lossCause) : 0);
    } else if (!o.won) {
        o.reason = "time";
    }
    o.frames = frames_;
    o.steps = steps_;
    o.gameSeconds = static_cast<double>(frames_) * kFrameTime;
    if (RoadBase* front = RoadBase::instance.Get()) {
        o.targetsRegistered = front->allCount;
        o.targetsDestroyed = front->allCount - static_cast<int32_t>(front->targets.size());
    }
    o.cashBefore = cashBefore_;
    o.cashAfter = game ? game->Currency() : 0;
    o.winReward = winReward_;
    if (const LevelRewards* rewards = LevelRewards::instance.Get(); rewards && o.won)
        o.medals = rewards->medalsEarned;
    o.wallSeconds = wallSeconds_;
    o.framesPlaying = framesPlaying_;
    o.framesTargetInView = framesTargetInView_;
    return o;
}
