#include "game/share/RunSession.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ReadFile.h"
#include "game/airship/PlayerController.h"
#include "game/level/DailyBattlefield.h"
#include "game/progression/DailyPanel.h"
#include "game/save/PersonalBests.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/StartScreen.h"
#include "game/share/BuildVersion.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"

RunSession* RunSession::current = nullptr;

namespace {

constexpr const char* kStickPath = SimSession::kStickPath;

// A root's name as a run writes it: letters, digits, '_' and '-' only.
std::string Word(const std::string& name) {
    std::string out = name.empty() ? "_" : name;
    for (char& c : out)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            c = '_';
    return out;
}

// The pause menu's own buttons (and the one that opens it) are the player's business, not the run's:
// a run is watched without its pauses.
bool IsPauseButton(const engine::ui::Button& button) {
    if (PauseMenu::IsPaused()) return true;
    for (const engine::EventCall& call : button.onClick.calls)
        if (engine::GameObject* target = call.target.Get(); target && target->GetComponent<PauseMenu>())
            return true;
    return false;
}

// The files of the data folder a battle may read: the save itself, the files beside it that share
// its name (progress, settings), the daily battlefield's record and the personal bests. Not the
// ghosts' runs, which never change the game.
bool IsGameFile(const std::string& name, const std::string& stem) {
    return (name.starts_with(stem + ".") && !name.ends_with(".tmp")) || name == DailyPanel::kFileName ||
           name == PersonalBests::kFileName;
}

std::vector<std::filesystem::path> SaveFiles(const std::filesystem::path& folder, const std::string& stem) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && IsGameFile(name, stem) && IsCarriedFileName(name))
            out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string SaveStem() {
    SaveManager* save = SaveManager::instance.Get();
    const std::string path = save ? save->SavePath() : std::string();
    return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

std::string CarriedBool(bool value) {
    return value ? "1" : "0";
}

} // namespace

// --- Places in the scene ------------------------------------------------------------------------------

std::string ScenePath(const engine::GameObject& object) {
    std::vector<int> indices;
    const engine::Transform* at = &object.transform();
    while (const engine::Transform* parent = at->parent()) {
        const auto& children = parent->children();
        auto it = std::find(children.begin(), children.end(), at);
        indices.push_back(static_cast<int>(it - children.begin()));
        at = parent;
    }
    const engine::GameObject& root = at->gameObject();
    const std::string word = Word(root.name());
    int sameName = 0;
    for (const engine::GameObject* r : root.world().roots()) {
        if (r == &root) break;
        if (Word(r->name()) == word) ++sameName;
    }
    std::string path = word + "-" + std::to_string(sameName);
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) path += "/" + std::to_string(*it);
    return path;
}

engine::GameObject* FindByScenePath(engine::World& world, const std::string& path) {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    size_t dash = head.rfind('-');
    if (dash == std::string::npos) return nullptr;
    const std::string word = head.substr(0, dash);
    int wanted = std::atoi(head.c_str() + dash + 1);
    engine::Transform* at = nullptr;
    for (engine::GameObject* r : world.roots())
        if (Word(r->name()) == word && wanted-- == 0) {
            at = &r->transform();
            break;
        }
    while (at && slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        int index = std::atoi(path.substr(slash + 1, next - slash - 1).c_str());
        at = index >= 0 && index < at->childCount() ? at->GetChild(index) : nullptr;
        slash = next;
    }
    return at ? &at->gameObject() : nullptr;
}

// --- The session ----------------------------------------------------------------------------------------

RunSession::RunSession(engine::World& world, engine::input::InputSystem& input, uint64_t seed)
    : world_(world), input_(input), seeds_(seed ^ 0x9e3779b97f4a7c15ull) {
    for (engine::FramePhase phase : {engine::FramePhase::Input, engine::FramePhase::FixedStep,
                                     engine::FramePhase::BeforeUpdate, engine::FramePhase::Render})
        world_.AddSystem(phase, this);
    engine::ui::AddButtonClickListener(this);
    engine::ui::AddPointerEventsListener(this);
    current = this;
}

RunSession::~RunSession() {
    world_.RemoveSystem(this);
    engine::ui::RemoveButtonClickListener(this);
    engine::ui::RemovePointerEventsListener(this);
    if (current == this) current = nullptr;
}

void RunSession::Watch(SharedRun run) {
    watched_ = std::move(run);
    mode_ = Mode::Watch;
    watchEnded_ = watchMatched_ = false;
    watchReport_.clear();
}

void RunSession::BeatIt() {
    if (!watched_) return;
    mode_ = Mode::BeatIt;
    RestoreFiles();
    if (GameManager* game = GameManager::instance.Get())
        game->RestartFunction();
    else
        world_.LoadScene(world_.activeSceneName());
}

bool RunSession::Feeding() const {
    if (!watched_ || !started_) return false;
    if (mode_ == Mode::Watch) return !watchEnded_;
    return mode_ == Mode::BeatIt && played_ <= watched_->battleFrame;
}

bool RunSession::Replaying() const {
    return Feeding();
}

bool RunSession::FastForward() const {
    return Feeding() && played_ < watched_->battleFrame;
}

void RunSession::RunPhase(engine::FramePhase phase, engine::World& world) {
    switch (phase) {
    case engine::FramePhase::Input:
        if (world.sceneLoads() != seenLoads_) StartScene();
        if (world.clock().deltaTime > 0) ++played_;
        if (Feeding()) FeedStick();
        break;
    case engine::FramePhase::FixedStep:
        if (recording_) run_.steps.push_back(input_.controls().ReadVec2(kStickPath));
        ++steps_;
        if (Feeding()) FeedStick();
        break;
    case engine::FramePhase::BeforeUpdate:
        if (Feeding()) PressRecordedClicks();
        break;
    case engine::FramePhase::Render:
        NoteTheEnd();
        break;
    default:
        break;
    }
}

// A scene's first frame, before anything of it has started: from here on the game is the run's.
void RunSession::StartScene() {
    seenLoads_ = world_.sceneLoads();
    started_ = true;
    played_ = steps_ = 0;
    nextClick_ = 0;
    recording_ = false;
    finished_.reset();
    const bool replay = mode_ != Mode::Play && watched_;
    if (replay) RestoreFiles();
    const uint64_t seed =
        replay ? watched_->seed : (static_cast<uint64_t>(seeds_.NextU32()) << 32 | seeds_.NextU32());
    world_.random().Seed(seed);
    engine::Clock& clock = world_.clock();
    clock.fixedAccumulator = std::min<double>(clock.deltaTime, clock.maximumDeltaTime);
    GameManager* game = GameManager::instance.Get();
    if (replay && game) {
        game->playOnStart = watched_->Carried("playOnStart") == "1";
        game->mapOnStart = watched_->Carried("mapOnStart") == "1";
    }
    // The day's battlefield is the day's the run was flown on, whenever it is watched.
    if (replay) DailyPanel::dateOverride = daily::ParseDate(watched_->Carried("date"));
    endNoted_ = false;
    if (mode_ == Mode::Watch) return; // nothing of a watch is kept
    run_ = SharedRun();
    run_.build = BuildVersion();
    run_.seed = seed;
    if (game)
        run_.carry = {{"playOnStart", CarriedBool(game->playOnStart)},
                      {"mapOnStart", CarriedBool(game->mapOnStart)},
                      {"date", daily::DateText(DailyPanel::Today())}};
    SnapshotFiles();
    recording_ = true;
}

void RunSession::SnapshotFiles() {
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    const std::string stem = SaveStem();
    if (!folder.ok() || stem.empty()) return;
    // A first start has no save yet: the game would write its first record as it loads. It is
    // written now, as the game would write it, so the run carries it: a run watched or flown again
    // in a scene loaded after another must find the same save, not the record the last scene left.
    SaveManager* save = SaveManager::instance.Get();
    std::error_code ec;
    if (save && !std::filesystem::exists(save->SavePath(), ec)) {
        save->SavePlayerStats();
        if (FsError error = WriteSaveFile(*save->fileSystem, save->SavePath(), save->activeSave))
            engine::log::Error("run: the first save could not be written: {}", *error);
    }
    for (const std::filesystem::path& file : SaveFiles(folder.folder, stem)) {
        std::string bytes;
        if (engine::platform::ReadFileBounded(file, bytes, kMaxRunFileBytes).ok())
            run_.files.emplace_back(file.filename().string(), std::move(bytes));
    }
}

// The watch's data folder as the run found its own: the run's files, and none of the save's that the
// run had not.
void RunSession::RestoreFiles() const {
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    const std::string stem = SaveStem();
    if (!watched_ || !folder.ok()) return;
    std::error_code ec;
    if (!stem.empty())
        for (const std::filesystem::path& file : SaveFiles(folder.folder, stem))
            std::filesystem::remove(file, ec);
    for (const auto& [name, bytes] : watched_->files) {
        std::ofstream out(folder.folder / name, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) engine::log::Error("watch: cannot write {} into {}", name, folder.folder.string());
    }
}

void RunSession::FeedStick() {
    const StickTrack& track = watched_->steps;
    const auto step = static_cast<size_t>(steps_);
    input_.controls().SendValue(kStickPath, step < track.size() ? track[step] : engine::vec2(0, 0));
}

// The run's clicks of this frame, pressed where the player pressed them; one whose button is not
// there yet (a card coming up while the time stands still) waits for the next frame of the same
// count. One whose frame has gone by is a run that went another way.
void RunSession::PressRecordedClicks() {
    const std::vector<RunClick>& clicks = watched_->clicks;
    while (nextClick_ < clicks.size() && clicks[nextClick_].frame <= played_) {
        const RunClick& click = clicks[nextClick_];
        if (mode_ == Mode::BeatIt && click.frame > watched_->battleFrame) return;
        const bool ready = Press(click);
        if (!ready && click.frame == played_) return; // tried again next frame
        if (!ready) {
            engine::log::Warning("watch: the button {} of frame {} was not there on frame {}", click.path,
                                 click.frame, played_);
            if (watchReport_.empty())
                watchReport_ = "the run went another way on frame " + std::to_string(played_);
        }
        ++nextClick_;
    }
}

bool RunSession::Press(const RunClick& click) {
    engine::GameObject* object = FindByScenePath(world_, click.path);
    if (!object) return false;
    engine::ui::PlayersClick player;
    if (click.pointer.empty()) {
        auto* button = object->GetComponent<engine::ui::Button>();
        if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
        button->Click();
        return true;
    }
    auto* events = object->GetComponent<engine::ui::PointerEvents>();
    if (!events || !events->isActiveAndEnabled()) return false;
    using Kind = engine::ui::PointerEvents::Kind;
    events->Call(click.pointer == "down" ? Kind::Down : click.pointer == "drag" ? Kind::Drag : Kind::Up);
    return true;
}

void RunSession::NoteTheEnd() {
    GameManager* game = GameManager::instance.Get();
    if (recording_ && run_.battleFrame < 0)
        if (StartScreen* start = StartScreen::instance.Get(); start && !start->isShown()) {
            run_.battleFrame = played_;
            if (game) {
                run_.level = game->replayedLevel > 0 ? game->replayedLevel : game->levelNo;
                run_.stage = game->replayedStage;
            }
        }
    if (!game || !(game->HasWon() || game->HasLost()) || endNoted_) return;
    endNoted_ = true;
    ReplayEnd end;
    end.result = game->HasWon() ? "won" : "lost";
    end.frame = played_;
    if (!game->HasWon()) {
        PlayerController* ship = PlayerController::instance.Get();
        end.reason = LossReasonName(ship ? static_cast<int32_t>(ship->lossCause) : 0);
    }
    if (recording_) {
        run_.end = end;
        finished_ = run_;
        recording_ = false;
    }
    if (mode_ == Mode::Watch && watched_ && !watchEnded_) {
        watchEnded_ = true;
        watchEndFrame_ = end.frame;
        watchMatched_ = end == watched_->end && watchReport_.empty();
        const std::string ended = end.ToString();
        watchReport_ = watchMatched_ ? ended + ", as it was played"
                                     : ended + "; it was played to " + watched_->end.ToString();
        engine::log::Info("watch: {}", watchReport_);
    }
}

bool RunSession::Keeps() const {
    return recording_ && !endNoted_ && engine::ui::ClickIsThePlayers();
}

void RunSession::OnButtonClicked(const engine::ui::Button& button) {
    if (Keeps() && !IsPauseButton(button))
        run_.clicks.push_back({played_, ScenePath(button.gameObject()), ""});
}

void RunSession::OnPointerEventsCalled(const engine::ui::PointerEvents& events,
                                       engine::ui::PointerEvents::Kind kind) {
    using Kind = engine::ui::PointerEvents::Kind;
    if (Keeps() && !PauseMenu::IsPaused())
        run_.clicks.push_back({played_, ScenePath(events.gameObject()),
                               kind == Kind::Down   ? "down"
                               : kind == Kind::Drag ? "drag"
                                                    : "up"});
}
