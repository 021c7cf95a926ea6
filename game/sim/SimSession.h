#pragma once
// One level played headless on the real game code: the pilot's stick goes in through the input
// controls' stick path before every physics step, the big-bomb button is pressed through its click,
// and the run ends when the level is won or lost or the time runs out. The world and its services
// are the caller's (the app's content-built scene, or a test's battlefield).

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/sim/Replay.h"
#include "game/sim/SimPilot.h"

struct SimOutcome {
    bool won = false;
    bool lost = false;
    std::string reason; // "airship destroyed", "lives", "base", "enemy passed", "killer volume", "unflown",
                        // "time"
    double gameSeconds = 0;
    int64_t frames = 0;
    int64_t steps = 0;
    int32_t targetsDestroyed = 0;
    int32_t targetsRegistered = 0;
    double cashBefore = 0;
    double cashAfter = 0;
    int32_t winReward = 0; // the least a win of this level pays (one star)
    int32_t medals = 0;    // of a win: the challenges it met (LevelProgress's medals)
    double wallSeconds = 0;
    int64_t framesPlaying = 0;      // frames from the first steer to the end
    int64_t framesTargetInView = 0; // of those, the frames with a standing target on the screen
};

class SimSession {
public:
    static constexpr float kFrameTime = 1.0f / 60;
    static constexpr const char* kStickPath = "<Gamepad>/leftStick"; // where the floating stick sends

    // `record`, when given, receives every step's stick and every button press.
    SimSession(engine::World& world, engine::input::InputSystem& input, SimPilot& pilot,
               ReplayRecord* record = nullptr);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Runs frames until the level ends or `maxSeconds` of game time have passed.
    SimOutcome Run(double maxSeconds);
    // One frame; true while the level is still being played.
    bool Frame();
    SimOutcome Outcome() const;
    // Every `seconds` of game time a line goes to `out`: the time, the airship's position and health,
    // the targets left and what the pilot makes for. Off when `out` is null.
    void Trace(std::ostream* out, double seconds);

private:
    class StepTap;
    void FeedStick();
    void TraceLine();
    void CountView();
    engine::World& world_;
    engine::input::InputSystem& input_;
    SimPilot& pilot_;
    ReplayRecord* record_;
    StepTap* tap_;
    int64_t frames_ = 0;
    int64_t steps_ = 0;
    double cashBefore_ = 0;
    bool cashTaken_ = false;
    int32_t winReward_ = 0;
    double wallSeconds_ = 0;
    int64_t framesPlaying_ = 0;
    int64_t framesTargetInView_ = 0;
    std::ostream* trace_ = nullptr;
    int64_t traceFrames_ = 0;
};

// The loss reason as the report names it.
const char* LossReasonName(int32_t cause);
