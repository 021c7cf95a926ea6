#pragma once
// The runs of the window's game: every battle is kept as it is played, from its scene's load to its
// end, so the end panel can hand it on (a file on the desktop, a link in a browser); and a run handed
// on is played back in watch mode, then flown again by the player on the same layout ("Beat it").
//
// What makes a run the same game when it is played again is fixed at every scene's first frame:
// the shared random generator is seeded afresh (the seed is the run's), the physics step's
// remainder is cleared, and the files the game reads from the data folder are the run's. From there
// the game depends only on the stick at every physics step and the buttons the player pressed.
//
// It runs in the frame at these points (engine/core/Frame.cpp):
//   2. Input        a new scene: seed, files, what the game carried over; the stick for the
//                   frame's first physics step
//   4. Physics      after each step: the stick it read is kept (or the next one is fed)
//   5. Interface    after the pointer's clicks: the recorded run's clicks for this frame
//  10. Drawing      the battle's end

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Widgets.h"
#include "game/share/SharedRun.h"

class RunSession final : public engine::FrameSystem,
                         public engine::ui::ButtonClickListener,
                         public engine::ui::PointerEventsListener {
public:
    enum class Mode {
        Play,  // the player plays; each battle is recorded
        Watch, // a run plays itself; nothing the player touches reaches the game
        BeatIt // the run's layout again: its clicks up to its battle, then the player's own
    };

    // `seed` starts the stream of seeds the scenes of a played game get.
    RunSession(engine::World& world, engine::input::InputSystem& input, uint64_t seed);
    ~RunSession() override;
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // The window's session, for the end panel and the watch banner; null in headless runs.
    static RunSession* current;

    // --- Watching ---------------------------------------------------------------------------------
    // From the next scene load on, `run` plays itself. The data folder must be one of the watch's
    // own (the files the run carries are written into it at every load).
    void Watch(SharedRun run);
    // The watched run's layout again with the player at the stick: the scene is loaded again.
    void BeatIt();
    Mode mode() const { return mode_; }
    const std::optional<SharedRun>& watched() const { return watched_; }
    // The player's touches are not the game's: a run is playing itself.
    bool Replaying() const;
    // Frames before the run's battle, which need not be shown one by one.
    bool FastForward() const;
    bool WatchEnded() const { return watchEnded_; }
    // After the watch: whether the run ended as it was recorded, and how it did.
    bool WatchMatched() const { return watchMatched_; }
    const std::string& watchReport() const { return watchReport_; }
    int64_t watchEndFrame() const { return watchEndFrame_; } // the frame the watch ended on

    // --- Keeping -----------------------------------------------------------------------------------
    // The last battle played to its end by the player (none in watch mode, none once a new one starts).
    const std::optional<SharedRun>& finished() const { return finished_; }
    // Where runs the player keeps are written (the player's own data folder, not a watch's).
    std::filesystem::path runsFolder;

    // --- The frame --------------------------------------------------------------------------------
    void RunPhase(engine::FramePhase phase, engine::World& world) override;
    void OnButtonClicked(const engine::ui::Button& button) override;
    void OnPointerEventsCalled(const engine::ui::PointerEvents& events,
                               engine::ui::PointerEvents::Kind kind) override;
    int64_t frame() const { return played_; } // frames the game has run in since the scene loaded

private:
    void StartScene();
    void SnapshotFiles();
    void RestoreFiles() const;
    void FeedStick();
    void PressRecordedClicks();
    void NoteTheEnd();
    bool Feeding() const;              // the run's input goes in (watch, or a Beat-it before the battle)
    bool Keeps() const;                // a press of the player's now goes into the run being recorded
    bool Press(const RunClick& click); // false when what it presses is not there to be pressed

    engine::World& world_;
    engine::input::InputSystem& input_;
    engine::Random seeds_;
    Mode mode_ = Mode::Play;
    uint64_t seenLoads_ = 0;
    bool started_ = false; // a scene has started since this session began
    SharedRun run_;        // the one being recorded
    bool recording_ = false;
    bool endNoted_ = false; // the battle of this scene has ended
    std::optional<SharedRun> finished_;
    std::optional<SharedRun> watched_;
    size_t nextClick_ = 0;
    int64_t played_ = 0;
    int64_t steps_ = 0;
    bool watchEnded_ = false, watchMatched_ = false;
    int64_t watchEndFrame_ = -1;
    std::string watchReport_;
};

// A button's place in the scene: its root's name, then the child index at every level down.
std::string ScenePath(const engine::GameObject& object);
engine::GameObject* FindByScenePath(engine::World& world, const std::string& path);
