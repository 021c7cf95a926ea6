#include "app/SimLevel.h"

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/level/LevelManager.h"
#include "game/progression/DailyPanel.h"
#include "game/save/SaveManager.h"
#include "game/screens/StartScreen.h"
#include "game/state/GameManager.h"

namespace {

// The button on the start screen whose click calls `action` first (the screen's Play, the daily
// battlefield's PlayDaily).
engine::ui::Button* StartButton(StartScreen& start, std::string_view action) {
    std::vector<engine::ui::Button*> buttons;
    start.gameObject().GetComponentsInChildren(buttons, true);
    for (engine::ui::Button* button : buttons)
        if (!button->onClick.calls.empty()) {
            const engine::EventCall& call = button->onClick.calls.front();
            if (call.target.Get() == &start.gameObject() && call.action && call.action->name == action)
                return button;
        }
    return nullptr;
}

} // namespace

// The engine put together headless, every service in its phase of the frame.
struct StartedLevel::Services {
    explicit Services(uint64_t seed) : runtime({.headless = true, .seed = seed}) {}
    engine::runtime::Runtime runtime;
};

StartedLevel::StartedLevel(const engine::Content& content, int32_t level, uint64_t seed, bool firstFrame,
                           const std::optional<DailyDate>& daily, int32_t stage)
    : services_(std::make_unique<Services>(seed)) {
    if (!content.FindScene(kSimScene)) {
        error_ = std::string("the content has no scene \"") + kSimScene + "\"";
        return;
    }
    engine::World& world = services_->runtime.world();
    content.RegisterScenes(world);
    world.LoadSceneNow(kSimScene);
    if (!firstFrame) return;
    // The first frame loads the save; the level number then is the one the player would have reached.
    world.RunFrame(SimSession::kFrameTime);
    if (level <= 0) return;
    GameManager* game = GameManager::instance.Get();
    if (!game) {
        error_ = std::string("the scene \"") + kSimScene + "\" has no GameManager";
        return;
    }
    game->levelNo = level;
    game->levelNoText = level;
    if (stage > 1) {
        game->replayedLevel = level;
        game->replayedStage = stage;
    }
    PressPlay(daily);
}

// A press of the start screen's Play button (or DAILY), whatever its click is wired to: the battle's
// panels (lives, stick, big bomb) come up with the level as they do for a player. Without the
// screen a scene starts the level from the save manager.
void StartedLevel::PressPlay(const std::optional<DailyDate>& daily) {
    StartScreen* start = StartScreen::instance.Get();
    if (daily) {
        DailyPanel* panel = DailyPanel::instance.Get();
        if (!start || !panel) {
            error_ =
                std::string("the scene \"") + kSimScene + "\" has no daily battlefield on its start screen";
            return;
        }
        DailyPanel::dateOverride = *daily;
        panel->Refresh(GameManager::instance->levelNo);
        engine::ui::Button* button = StartButton(*start, "PlayDaily");
        if (!button || !button->isActiveAndEnabled()) {
            error_ = "the start screen's DAILY button is not there to press";
            return;
        }
        button->Click();
        return;
    }
    if (start) {
        engine::ui::Button* play = StartButton(*start, "Play");
        if (play)
            play->Click();
        else
            start->Play();
    } else if (SaveManager* save = SaveManager::instance.Get()) {
        save->SecondLoad();
    } else {
        error_ = std::string("the scene \"") + kSimScene + "\" has neither a start screen nor a save manager";
    }
}

StartedLevel::~StartedLevel() = default;
engine::World* StartedLevel::world() {
    return &services_->runtime.world();
}

engine::runtime::Runtime* StartedLevel::runtime() {
    return &services_->runtime;
}

engine::input::InputSystem* StartedLevel::input() {
    return &services_->runtime.input();
}

int32_t CountLevels(const engine::Content& content) {
    if (!content.FindScene(kSimScene)) return -1;
    StartedLevel scene(content, 0, 1);
    LevelManager* levels = LevelManager::instance.Get();
    return levels ? static_cast<int32_t>(levels->levels.size()) : 0;
}

SimOutcome PlayLevel(const engine::Content& content, const SimLevelRun& run, std::string& error,
                     int32_t* levelPlayed) {
    StartedLevel level(content, run.fromFirstFrame ? 0 : run.level, run.seed, !run.fromFirstFrame, run.daily,
                       run.stage);
    if (!level.error().empty()) {
        error = level.error();
        return {};
    }
    if (run.daily && run.dailyLayout)
        if (const LevelManager* levels = LevelManager::instance.Get())
            *run.dailyLayout = levels->isLevelPicked ? levels->levelNumber : -1;
    if (run.record) {
        run.record->seed = run.seed;
        run.record->level = run.level;
    }
    SimSession session(*level.world(), *level.input(), *run.pilot, run.record);
    session.Trace(run.trace, run.traceSeconds);
    if (levelPlayed) *levelPlayed = run.level;
    if (run.fromFirstFrame && session.Frame())
        if (GameManager* game = GameManager::instance.Get()) {
            if (run.level > 0) game->levelNo = game->levelNoText = run.level;
            if (levelPlayed) *levelPlayed = game->levelNo;
        }
    return session.Run(run.maxSeconds);
}
