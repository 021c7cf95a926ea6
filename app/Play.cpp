#include "app/Play.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/EventPump.h"
#include "app/GameContent.h"
#include "app/PlayScript.h"
#include "app/Reminders.h"
#include "app/ScriptPlayer.h"
#include "engine/content/Content.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/window/Window.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/AppServices.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneDraw.h"
#include "game/airship/PlayerController.h"
#include "game/screens/PauseMenu.h"
#include "game/share/BuildVersion.h"
#include "game/share/RunLink.h"
#include "game/share/RunSession.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// For the page's script (Module._skyraid_pause() and Module._skyraid_back()): the page going out of
// sight pauses a battle behind the pause menu; the browser's back button does what Escape does.
// Each returns 1 when the game took it.
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_pause() {
    return PauseMenu::PauseBattle() ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_back() {
    return PauseMenu::Back() ? 1 : 0;
}
#endif

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

EventPump* pagePump = nullptr; // the running game's, for the page's calls

struct Options {
    bool fullscreen = false, hidden = false, vsync = true, fps = false;
    bool untilEnd = false; // quit once the level is won or lost
    int width = 720, height = 1280, samples = 4;
    bool sizeAsked = false;
    long frames = 0; // 0: until the window closes
    unsigned long long seed = 0x5eed;
    std::string content, screenshot, script;
    std::string watch;     // a run file to watch
    std::string watchLink; // a link's fragment to watch (the page passes it)
};

// A whole number in decimal digits that fits its type: no sign, no spaces, nothing after it (a
// number too big for its type is refused, never cut down to the largest one).
template <class N> bool Number(const char* text, N& out) {
    if (!text || !*text) return false;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (arg == "--fullscreen")
            o.fullscreen = true;
        else if (arg == "--hidden")
            o.hidden = true;
        else if (arg == "--no-vsync")
            o.vsync = false;
        else if (arg == "--fps")
            o.fps = true;
        else if (arg == "--until-end")
            o.untilEnd = true;
        else if (arg == "--data-dir" && value)
            ++i; // taken by main (as --seed below, its value skipped) NOLINT(bugprone-branch-clone)
        else if (arg.starts_with("--data-dir="))
            continue;
        else if (arg == "--content" && value)
            o.content = argv[++i];
        else if (arg == "--screenshot" && value)
            o.screenshot = argv[++i];
        else if (arg == "--script" && value)
            o.script = argv[++i];
        else if (arg == "--watch" && value)
            o.watch = argv[++i];
        else if (arg == "--watch-link" && value)
            o.watchLink = argv[++i];
        else if (arg == "--frames" && Number(value, n) && n > 0)
            o.frames = n, ++i;
        else if (arg == "--samples" && Number(value, n) && n >= 0)
            o.samples = static_cast<int>(n), ++i;
        else if (arg == "--seed" && Number(value, o.seed))
            ++i;
        else if (arg == "--size" && value && std::sscanf(value, "%dx%d", &o.width, &o.height) == 2 &&
                 o.width > 0 && o.height > 0)
            ++i, o.sizeAsked = true;
        else
            return false;
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return true;
}

bool WriteShot(const engine::render::Renderer& renderer, int width, int height, const std::string& file) {
    std::string error;
    engine::render::Image image = renderer.ReadPixels(width, height);
    if (!engine::render::WritePng(image, file, error)) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return false;
    }
    std::printf("skyraid: wrote %s (%dx%d, %d draw calls, %d instances, %d particles)\n", file.c_str(), width,
                height, renderer.DrawCalls(), renderer.Stats().instances, renderer.Stats().particles);
    return true;
}

// The usage line, to stdout when asked for, to stderr after a bad argument.
void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: skyraid [--fullscreen] [--size WxH] [--content DIR] [--data-dir DIR]\n"
                 "               [--screenshot FILE] [--frames N] [--script FILE] [--hidden] [--no-vsync]\n"
                 "               [--samples N] [--seed N] [--fps] [--until-end] [--watch RUNFILE]\n"
                 "       skyraid save ... | check-content [DIR] | sim ...   (each with --help)\n");
}

// A run in the window: the window, the content, the renderer, the runtime and the frame loop,
// opened in that order and closed in the reverse.
class WindowPlay {
public:
    WindowPlay(const Options& o, std::optional<PlayScript> script, std::optional<SharedRun> watch,
               std::filesystem::path runsFolder)
        : o_(o), script_(std::move(script)), watch_(std::move(watch)), runsFolder_(std::move(runsFolder)),
          scripted_(script_ || !o.screenshot.empty() || o.frames > 0),
          loop_({.frameTime = SimSession::kFrameTime, .onePerPicture = scripted_}) {
        if (script_ && o_.frames == 0) o_.frames = script_->lastFrame() + 1;
    }

    // False, with the reason printed, when the window, the content or the renderer cannot start.
    bool Open();
    // One picture: the input since the last, the game frames due, the drawing. False once the run
    // is over (the window closed, or the frames or the level asked for are done).
    bool Picture();
    void Finish() {
        if (pump_->quit) pump_->Closing();
        runtime_->world().SendAppQuit();
    }
    int status() const { return status_; }

private:
    using Clock = std::chrono::steady_clock;
    bool OpenWindow();
    bool LoadContent(); // on another core than the window's: it touches neither GL nor the window
    void Step(int64_t gameFrame);
    void NoteTheEnd(int64_t gameFrame);
    void FollowRequestedSize();
    void Draw();
    void ReportFps();
    bool Done();
    void Pace();

    void FastForward();
    void NoteTheWatch();

    Options o_;
    std::optional<PlayScript> script_;
    std::optional<SharedRun> watch_;
    std::filesystem::path runsFolder_;
    bool scripted_;
    std::string error_;
    std::unique_ptr<engine::platform::Window> window_;
    std::optional<engine::runtime::AppServices> services_;
    std::optional<ReminderService> reminders_;
    std::optional<engine::Content> content_;
    std::filesystem::path contentDir_;
    std::optional<GameSoundsInTheMaking> sounds_;
    std::optional<engine::render::Renderer> renderer_;
    std::optional<engine::runtime::Runtime> runtime_;
    std::optional<RunSession> runs_;
    std::optional<EventPump> pump_;
    engine::render::DrawList list_;
    std::optional<ScriptPlayer> player_;
    std::vector<std::string> shots_; // pictures the script asks for in this picture's frames
    engine::runtime::FrameLoop loop_;
    Clock::time_point start_, last_, nextFrame_, lastReport_;
    long framesSinceReport_ = 0;
    int handledRequest_ = 0;
    bool over_ = false, ended_ = false, watchNoted_ = false;
    int status_ = 0;
    long frame_ = 0; // pictures shown
};

bool WindowPlay::OpenWindow() {
    engine::platform::WindowDesc desc;
    desc.width = o_.width;
    desc.height = o_.height;
    desc.fullscreen = o_.fullscreen;
    desc.hidden = o_.hidden;
    desc.vsync = o_.vsync && !scripted_;
    desc.samples = o_.samples;
    desc.mouseAsTouch = false; // the mouse is finger 0 in our own input layer
    // A size asked for, and scripted or pictured runs (their taps are in window pixels), stay as given.
    desc.fitDisplay = !o_.sizeAsked && !scripted_ && !o_.hidden;
    window_ = engine::platform::OpenWindow(desc, error_);
    if (!window_) std::fprintf(stderr, "skyraid: %s\n", error_.c_str());
    return window_ != nullptr;
}

bool WindowPlay::LoadContent() {
    sounds_->Register(); // sound fields name the clips the game synthesises at start-up
    content_.emplace();
    content_->SetRules(GameContentRules());
    contentDir_ = FindContentFolder(o_.content);
    if (!content_->LoadDirectory(contentDir_)) {
        std::fputs(content_->ErrorReport().c_str(), stderr);
        std::fprintf(stderr, "skyraid: the content in %s has errors\n", contentDir_.c_str());
        return false;
    }
    std::string error; // error_ is the window's meanwhile
    if (!engine::render::ModelLibrary::Shared().LoadFolder(contentDir_ / "models", error)) {
        std::fprintf(stderr, "skyraid: the models in %s have errors:\n%s", contentDir_.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

bool WindowPlay::Open() {
    // The sounds, then the content that names them, are made on other cores while the window and GL
    // come up (in turn, once the window is up, where there are no threads: the browser). The sounds'
    // threads are started from there too: the window waits for none of it.
    std::future<bool> content = std::async(kBrowser ? std::launch::deferred : std::launch::async, [this] {
        sounds_.emplace();
        return LoadContent();
    });
    if (!OpenWindow()) {
        if (!kBrowser) content.wait(); // the reading ends before what it reads into goes
        return false;
    }
    services_.emplace();
    for (const std::string& note : services_->notes()) std::fprintf(stderr, "skyraid: %s\n", note.c_str());
    reminders_.emplace(!scripted_);
    if (!content.get()) return false;
    renderer_.emplace();
    if (!renderer_->Init({window_->Api() == engine::platform::GlApi::Es30, (contentDir_ / "fonts").string()},
                         error_)) {
        std::fprintf(stderr, "skyraid: %s\n", error_.c_str());
        return false;
    }
    engine::runtime::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = false;
    runtimeOptions.seed = o_.seed;
    runtimeOptions.fixedFrameTime = SimSession::kFrameTime;
    runtime_.emplace(runtimeOptions);
    // Every battle is kept from its scene's load on, so it is there before the first scene.
    runs_.emplace(runtime_->world(), runtime_->input(), o_.seed);
    runs_->runsFolder = runsFolder_;
    if (watch_) runs_->Watch(*watch_);
    pump_.emplace(*window_, *runtime_);
    pump_->handsOff = [] {
        RunSession* runs = RunSession::current;
        return runs && runs->Replaying() && !PauseMenu::IsPaused();
    };
    pagePump = &*pump_; // used only in a browser, where RunPlay never returns
    // A page in the background gets no animation frames at all; there is nothing to wait for.
    pump_->waitWhileAway = !scripted_ && !kBrowser;
    window_->DrawableSize(engine::Screen::width, engine::Screen::height);
    content_->RegisterScenes(runtime_->world());
    runtime_->world().LoadSceneNow("Main");
    start_ = last_ = nextFrame_ = lastReport_ = Clock::now();
    if (script_) player_.emplace(*script_);
    return true;
}

// One game frame: the script's input for it, the runtime's step, the level's end.
void WindowPlay::Step(int64_t gameFrame) {
    if (player_) player_->BeforeFrame(gameFrame, runtime_->input(), &shots_);
    runtime_->Step(SimSession::kFrameTime);
    NoteTheEnd(gameFrame);
}

// The end of a level, as the sim reports it: a check can hold the two side by side.
void WindowPlay::NoteTheEnd(int64_t gameFrame) {
    GameManager* game = GameManager::instance.Get();
    const bool nowOver = game && (game->HasWon() || game->HasLost());
    if (nowOver && !over_) {
        PlayerController* ship = PlayerController::instance.Get();
        if (game->HasWon())
            std::printf("skyraid: the level was won on frame %lld\n", static_cast<long long>(gameFrame));
        else
            std::printf("skyraid: the level was lost on frame %lld (%s)\n", static_cast<long long>(gameFrame),
                        LossReasonName(ship ? static_cast<int32_t>(ship->lossCause) : 0));
        std::fflush(stdout);
        ended_ = true;
    }
    over_ = nowOver;
}

// The game asks for a narrower picture on wide screens; the window follows once per request. A
// size the player asked for is the size given: the request is for phones' screens.
void WindowPlay::FollowRequestedSize() {
    if (!o_.sizeAsked && engine::Screen::requestedWidth > 0 &&
        engine::Screen::requestedWidth != handledRequest_) {
        handledRequest_ = engine::Screen::requestedWidth;
        window_->SetResolution(engine::Screen::requestedWidth, engine::Screen::requestedHeight);
    }
}

void WindowPlay::Draw() {
    FollowRequestedSize();
    pump_->ApplyPointer();
    engine::runtime::FillDrawList(runtime_->world(), &runtime_->ui().drawList(), engine::Screen::width,
                                  engine::Screen::height, list_);
    renderer_->Draw(list_);
    if (pump_->shotRequested) {
        pump_->shotRequested = false;
        engine::platform::DataFolderResult folder = engine::platform::DataFolder();
        if (folder.ok())
            WriteShot(*renderer_, list_.width, list_.height,
                      (folder.folder / ("skyraid-" + std::to_string(frame_) + ".png")).string());
    }
    for (const std::string& file : shots_)
        if (!WriteShot(*renderer_, list_.width, list_.height, file)) status_ = 1;
    shots_.clear();
    if (!o_.screenshot.empty() && frame_ == o_.frames &&
        !WriteShot(*renderer_, list_.width, list_.height, o_.screenshot))
        status_ = 1;
    window_->Swap();
}

void WindowPlay::ReportFps() {
    ++framesSinceReport_;
    if (double since = std::chrono::duration<double>(Clock::now() - lastReport_).count();
        o_.fps && since >= 2) {
        std::printf("skyraid: %.1f fps, %d draw calls\n", framesSinceReport_ / since, renderer_->DrawCalls());
        std::fflush(stdout);
        framesSinceReport_ = 0;
        lastReport_ = Clock::now();
    }
}

// The frames or the level asked for are done: the run's figures.
bool WindowPlay::Done() {
    if (!((o_.frames > 0 && frame_ >= o_.frames) || (o_.untilEnd && ended_))) return false;
    double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const engine::render::FrameStats& s = renderer_->Stats();
    std::printf("skyraid: %ld frames in %.2f s = %.1f fps at %dx%d; %d draw calls, %d instances, "
                "%d particles, %d interface quads\n",
                frame_, seconds, static_cast<double>(frame_) / seconds, list_.width, list_.height,
                s.drawCalls, s.instances, s.particles, s.uiQuads);
    std::fflush(stdout); // at once: start-up is timed to this line
    return true;
}

// Frame pacing to the game's target frame rate, on top of whatever the display waits for (in a
// browser, the page's own animation frames pace the game).
void WindowPlay::Pace() {
    if (kBrowser || scripted_ || engine::Screen::targetFrameRate <= 0) return;
    auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / engine::Screen::targetFrameRate));
    nextFrame_ += period;
    auto wake = Clock::now();
    if (nextFrame_ > wake)
        std::this_thread::sleep_until(nextFrame_);
    else if (wake - nextFrame_ > period)
        nextFrame_ = wake; // fell behind: start counting again
}

// The frames of a watched run before its battle (the menus its player went through) go by at once:
// as many as a tenth of a second holds before each picture, so the window stays alive meanwhile.
void WindowPlay::FastForward() {
    const auto until = Clock::now() + std::chrono::milliseconds(100);
    while (runs_ && runs_->FastForward() && Clock::now() < until) runtime_->Step(SimSession::kFrameTime);
}

// A watched run's end, said once: whether it ended as it was played.
void WindowPlay::NoteTheWatch() {
    if (watchNoted_ || !runs_ || !runs_->WatchEnded()) return;
    watchNoted_ = true;
    std::printf("skyraid: watched: %s\n", runs_->watchReport().c_str());
    std::fflush(stdout);
    if (!runs_->WatchMatched()) status_ = 1;
}

bool WindowPlay::Picture() {
    ++frame_;
    FastForward();
    window_->DrawableSize(engine::Screen::width, engine::Screen::height);
    pump_->Poll();
    auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    loop_.Picture(
        real, [this](int64_t gameFrame) { Step(gameFrame); }, [this] { Draw(); });
    NoteTheWatch();
    ReportFps();
    if (Done()) return false;
    Pace();
    return !pump_->quit;
}

// The run to watch, from --watch FILE or the page's --watch-link: false when a file cannot be
// watched (the reason printed). A link that cannot is told to the page, and the game opens as usual.
bool OpenWatch(const Options& o, std::optional<SharedRun>& watch) {
    std::string error;
    if (!o.watch.empty()) {
        watch = ReadRunFile(o.watch, error);
        if (watch && watch->build != BuildVersion())
            error = o.watch + ": recorded by another version of Skyraid (" + watch->build + "); this is " +
                    BuildVersion() + ", which would play it differently";
        if (!error.empty()) {
            std::fprintf(stderr, "skyraid: %s\n", error.c_str());
            watch.reset();
            return false;
        }
        return true;
    }
    if (o.watchLink.empty()) return true;
    watch = RunFromLinkFragment(o.watchLink, BuildVersion(), error);
    if (!watch) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
#ifdef __EMSCRIPTEN__
        EM_ASM(
            {
                if (window.skyraidPage && window.skyraidPage.linkRefused)
                    window.skyraidPage.linkRefused(UTF8ToString($0));
            },
            error.c_str());
#endif
    }
    return true;
}

// Where the player's kept runs go: runs/ in the player's own data folder.
std::filesystem::path RunsFolder() {
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    return folder.ok() ? folder.folder / "runs" : std::filesystem::path();
}

// A watch plays in a data folder of its own, made empty: nothing of it touches the player's save.
bool WatchFolder(std::filesystem::path& folder) {
    std::error_code ec;
    folder = std::filesystem::temp_directory_path(ec) / ("skyraid-watch-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder, ec);
    if (!std::filesystem::create_directories(folder, ec)) {
        std::fprintf(stderr, "skyraid: cannot make a folder to watch in (%s: %s)\n", folder.c_str(),
                     ec.message().c_str());
        return false;
    }
    engine::platform::SetDataFolder(folder);
    return true;
}

} // namespace

int RunPlay(int argc, char** argv) {
    Options o;
    const bool help =
        argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
    if (help || !Parse(argc, argv, o)) {
        Usage(help ? stdout : stderr);
        return help ? 0 : 2;
    }
    std::string error;
    std::optional<PlayScript> script;
    if (!o.script.empty() && !(script = ReadPlayScript(o.script, error))) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return 2;
    }
    std::optional<SharedRun> watch;
    if (!OpenWatch(o, watch)) return 2;
    std::filesystem::path runsFolder = RunsFolder();
    std::filesystem::path watchFolder;
    if (watch && !WatchFolder(watchFolder)) return 1;
    WindowPlay play(o, std::move(script), std::move(watch), runsFolder);
    if (!play.Open()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser calls for each picture and must get control back in between: the run goes on in
    // its animation frames. This call does not return, and everything above stays where it is.
    static WindowPlay* browserPlay = &play;
    emscripten_set_main_loop(
        [] {
            if (browserPlay->Picture()) return;
            browserPlay->Finish();
            emscripten_cancel_main_loop();
        },
        0, 1);
#else
    while (play.Picture()) {
    }
    play.Finish();
#endif
    if (!watchFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(watchFolder, ec);
    }
    return play.status();
}

#ifdef __EMSCRIPTEN__
// The page going away (hidden, closing) or the player coming back to it: 1 or 0. The game pauses
// (a battle behind the pause menu) and saves at once, or comes back (a battle stays behind the menu
// until the player resumes it). Gives 1 while a battle waits behind the menu. Nothing happens before
// the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_page_away(int away) {
    return pagePump ? static_cast<int>(pagePump->PageAway(away != 0)) : 0;
}
// For the page's tests: 1 while a battle is being fought, 1 while the pause menu is open.
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_in_battle() {
    PauseMenu* menu = PauseMenu::instance.Get();
    return menu && menu->InBattle() ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_menu_open() {
    return PauseMenu::IsPaused() ? 1 : 0;
}
// For the page's tests of a run handed on: the frame the player's last battle ended on (-1: none
// yet); and a watch: 0 none, 1 playing, 2 ended as it was played, 3 ended otherwise, and the frame
// it ended on.
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_run_end_frame() {
    RunSession* runs = RunSession::current;
    return runs && runs->finished() ? static_cast<int>(runs->finished()->end.frame) : -1;
}
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_watch_state() {
    RunSession* runs = RunSession::current;
    if (!runs || runs->mode() != RunSession::Mode::Watch) return 0;
    return !runs->WatchEnded() ? 1 : runs->WatchMatched() ? 2 : 3;
}
extern "C" EMSCRIPTEN_KEEPALIVE int skyraid_watch_end_frame() {
    RunSession* runs = RunSession::current;
    return runs && runs->WatchEnded() ? static_cast<int>(runs->watchEndFrame()) : -1;
}
#endif
