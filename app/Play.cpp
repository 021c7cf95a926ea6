#include "app/Play.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/AppLife.h"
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
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneDraw.h"
#include "game/airship/PlayerController.h"
#include "game/screens/PauseMenu.h"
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

class EventPump;
EventPump* pagePump = nullptr; // the running game's, for the page's calls

struct Options {
    bool fullscreen = false, hidden = false, vsync = true, fps = false;
    bool untilEnd = false; // quit once the level is won or lost
    int width = 720, height = 1280, samples = 4;
    bool sizeAsked = false;
    long frames = 0; // 0: until the window closes
    unsigned long long seed = 0x5eed;
    std::string content, screenshot, script;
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

// Turns the window's events into the game's fingers, mouse and keys, and its going to the background
// and coming back into pause and resume (see AppLife).
class EventPump {
public:
    EventPump(engine::platform::Window& window, engine::runtime::Runtime& runtime)
        : window_(window), runtime_(runtime) {}

    bool quit = false;
    bool shotRequested = false; // F12: a picture of the next frame into the data folder
    bool waitWhileAway = true;  // scripted runs keep counting their frames whatever the desktop does

    void Poll() {
        engine::platform::WindowEvent event;
        while (window_.PollEvent(event)) Handle(event);
        // Away, the game draws nothing (a phone ends an app that draws in the background): it waits
        // for the platform to bring it back, showing any reminder that falls due meanwhile.
        while (away_ && waitWhileAway && !quit) {
            if (window_.WaitEvent(event, 1000)) Handle(event);
            engine::notifications::ShowDue();
        }
        engine::notifications::ShowDue();
        ShowOverlay();
    }

    // Window pixels from the top left become the game's, from the bottom left.
    engine::vec2 Game(float x, float y) const { return GamePoint(x, y); }

    void Handle(const engine::platform::WindowEvent& e) {
        engine::input::InputSystem& in = runtime_.input();
        float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
        switch (e.type) {
        case engine::platform::WindowEventType::Quit:
            quit = true;
            break;
        case engine::platform::WindowEventType::FocusLost:
        case engine::platform::WindowEventType::FocusGained:
            Away(life_.Report(AppLife::Reason::Unfocused,
                              e.type == engine::platform::WindowEventType::FocusLost));
            break;
        case engine::platform::WindowEventType::Hidden:
            // In a browser the page says when it is hidden and when the player is back (PageAway).
            if (!kBrowser) Away(life_.Report(AppLife::Reason::Hidden, true));
            break;
        case engine::platform::WindowEventType::Shown:
            if (!kBrowser) Away(life_.Shown());
            break;
        case engine::platform::WindowEventType::Suspending:
        case engine::platform::WindowEventType::Resumed:
            Away(life_.Report(AppLife::Reason::Suspended,
                              e.type == engine::platform::WindowEventType::Suspending));
            break;
        case engine::platform::WindowEventType::Resized:
            // A resize or a turned phone: the touches that follow are in the new size's pixels.
            window_.DrawableSize(engine::Screen::width, engine::Screen::height);
            break;
        case engine::platform::WindowEventType::KeyDown:
            // Escape and a phone's back button pause a battle (or resume it); elsewhere they quit (a
            // page cannot: it would stand frozen, so there they do nothing more).
            if ((e.key.key == engine::platform::Key::Escape || e.key.key == engine::platform::Key::Back) &&
                !e.key.repeat && !PauseMenu::Back() && !kBrowser)
                quit = true;
            if (e.key.key == engine::platform::Key::F12 && !e.key.repeat) shotRequested = true;
            if (auto k = GameKey(e.key.key); k && !e.key.repeat) in.KeyDown(*k);
            break;
        case engine::platform::WindowEventType::KeyUp:
            if (auto k = GameKey(e.key.key)) in.KeyUp(*k);
            break;
        case engine::platform::WindowEventType::MouseDown:
        case engine::platform::WindowEventType::MouseUp:
            if (e.mouse.button == engine::platform::MouseButton::Left)
                in.MouseButton(e.type == engine::platform::WindowEventType::MouseDown,
                               Game(e.mouse.x, e.mouse.y));
            break;
        case engine::platform::WindowEventType::MouseMotion:
            in.MouseMove(Game(e.mouse.x, e.mouse.y));
            MousePointer(true);
            break;
        case engine::platform::WindowEventType::FingerDown:
            in.TouchDown(FingerId(e.finger.finger), Game(e.finger.x * w, e.finger.y * h));
            MousePointer(false);
            break;
        case engine::platform::WindowEventType::FingerMotion:
            in.TouchMove(FingerId(e.finger.finger), Game(e.finger.x * w, e.finger.y * h));
            break;
        case engine::platform::WindowEventType::FingerUp:
            in.TouchUp(FingerId(e.finger.finger), Game(e.finger.x * w, e.finger.y * h));
            fingers_.erase(e.finger.finger);
            break;
        default:
            break;
        }
    }

    // The page's word that it is hidden or closing, or that the player is back (in a browser the
    // window's own events for these come only with the next picture, after the page is shown
    // again: a hidden page draws none). True when a battle waits behind the pause menu.
    bool PageAway(bool away) {
        // Back: what fell due meanwhile is shown before coming back cancels the reminders.
        if (!away) engine::notifications::ShowDue();
        Away(life_.Report(AppLife::Reason::Hidden, away));
        return PauseMenu::IsPaused();
    }

    // Closing the window leaves the foreground for good: the same pause and save, once.
    void Closing() {
        life_.Report(AppLife::Reason::Suspended, true);
        Away(true);
    }

    // The system pointer shows or hides as the game asks (the pointer overlay hides it).
    void ApplyPointer() {
        if (pointerShown_ == engine::Screen::showCursor) return;
        pointerShown_ = engine::Screen::showCursor;
        window_.ShowPointer(pointerShown_);
    }

private:
    // The pointer overlay is for a mouse: a real mouse moving switches it on, a finger off (the
    // platform's mouse copies of touches never reach here). The last of a batch of events decides.
    void MousePointer(bool mouse) {
        pointerSeen_ = true;
        byMouse_ = mouse;
    }

    void ShowOverlay() {
        if (!pointerSeen_) return;
        pointerSeen_ = false;
        engine::GameObject* overlay = runtime_.world().Find("MouseCursor");
        if (overlay && overlay->activeSelf() != byMouse_) overlay->SetActive(byMouse_);
    }

    void Away(bool changed) {
        if (!changed || life_.away() == away_) return;
        away_ = life_.away();
        std::fprintf(stderr,
                     away_ ? "skyraid: in the background: paused and saved\n" : "skyraid: back: resumed\n");
        SendAway(runtime_.world(), &runtime_.input(), away_);
    }

    // Real fingers get small ids of their own from 1 up; 0 is the mouse.
    int32_t FingerId(int64_t finger) {
        auto [it, added] = fingers_.try_emplace(finger, 0);
        if (added) it->second = nextFinger_++;
        return it->second;
    }

    engine::platform::Window& window_;
    engine::runtime::Runtime& runtime_;
    std::map<int64_t, int32_t> fingers_;
    int32_t nextFinger_ = 1;
    AppLife life_;
    bool away_ = false;
    bool pointerShown_ = true;
    bool pointerSeen_ = false; // a mouse or a finger moved since the overlay was last set
    bool byMouse_ = false;
};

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

} // namespace

int RunPlay(int argc, char** argv) {
    Options o;
    const bool help =
        argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
    if (help || !Parse(argc, argv, o)) {
        std::fprintf(
            help ? stdout : stderr,
            "usage: skyraid [--fullscreen] [--size WxH] [--content DIR] [--data-dir DIR]\n"
            "               [--screenshot FILE] [--frames N] [--script FILE] [--hidden] [--no-vsync]\n"
            "               [--samples N] [--seed N] [--fps] [--until-end]\n"
            "       skyraid save ... | check-content [DIR] | sim ...   (each with --help)\n");
        return help ? 0 : 2;
    }
    std::string error;
    std::optional<PlayScript> script;
    if (!o.script.empty() && !(script = ReadPlayScript(o.script, error))) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return 2;
    }
    bool scripted = script || !o.screenshot.empty() || o.frames > 0;
    if (script && o.frames == 0) o.frames = script->lastFrame() + 1;

    engine::platform::WindowDesc desc;
    desc.width = o.width;
    desc.height = o.height;
    desc.fullscreen = o.fullscreen;
    desc.hidden = o.hidden;
    desc.vsync = o.vsync && !scripted;
    desc.samples = o.samples;
    desc.mouseAsTouch = false; // the mouse is finger 0 in our own input layer
    // A size asked for, and scripted or pictured runs (their taps are in window pixels), stay as given.
    desc.fitDisplay = !o.sizeAsked && !scripted && !o.hidden;
    auto window = engine::platform::OpenWindow(desc, error);
    if (!window) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return 1;
    }

    engine::runtime::AppServices services;
    for (const std::string& note : services.notes()) std::fprintf(stderr, "skyraid: %s\n", note.c_str());
    ReminderService reminders(!scripted);
    RegisterGameSounds(); // sound fields name the clips the game synthesises at start-up
    engine::Content content;
    content.SetRules(GameContentRules());
    std::filesystem::path contentDir = FindContentFolder(o.content);
    if (!content.LoadDirectory(contentDir)) {
        std::fputs(content.ErrorReport().c_str(), stderr);
        std::fprintf(stderr, "skyraid: the content in %s has errors\n", contentDir.c_str());
        return 1;
    }
    if (!engine::render::ModelLibrary::Shared().LoadFolder(contentDir / "models", error)) {
        std::fprintf(stderr, "skyraid: the models in %s have errors:\n%s", contentDir.c_str(), error.c_str());
        return 1;
    }
    engine::render::Renderer renderer;
    if (!renderer.Init({window->Api() == engine::platform::GlApi::Es30, (contentDir / "fonts").string()},
                       error)) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return 1;
    }

    engine::runtime::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = false;
    runtimeOptions.seed = o.seed;
    runtimeOptions.fixedFrameTime = SimSession::kFrameTime;
    engine::runtime::Runtime runtime(runtimeOptions);
    EventPump pump(*window, runtime);
    pagePump = &pump; // used only in a browser, where this function never returns
    // A page in the background gets no animation frames at all; there is nothing to wait for.
    pump.waitWhileAway = !scripted && !kBrowser;

    engine::render::DrawList list;
    window->DrawableSize(engine::Screen::width, engine::Screen::height);
    content.RegisterScenes(runtime.world());
    runtime.world().LoadSceneNow("Main");

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now(), last = start, nextFrame = start, lastReport = start;
    long framesSinceReport = 0;
    int handledRequest = 0;
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(*script);
    // The game always moves in frames of the same fixed length, the headless sim's: a scripted run
    // plays one a picture, a player's run as many as the real time since the last picture holds (a
    // stall is made up for by at most a quarter of a second), and each picture shows the game
    // where its last frame left it. So the same input is the same game, whatever the display does.
    constexpr float kGameFrame = SimSession::kFrameTime;
    constexpr double kMostBehind = 0.25;
    double behind = 0; // real seconds not yet played
    int64_t gameFrame = 0;
    bool over = false, ended = false;
    int status = 0;
    long frame = 0;
    // One picture: the input since the last, the game frames due, the drawing. False once the run
    // is over (the window closed, or the frames or the level asked for are done).
    auto playFrame = [&]() -> bool {
        ++frame;
        window->DrawableSize(engine::Screen::width, engine::Screen::height);
        pump.Poll();

        auto now = Clock::now();
        int due = 1;
        if (!scripted) {
            behind = std::min(behind + std::chrono::duration<double>(now - last).count(), kMostBehind);
            due = static_cast<int>(behind / kGameFrame);
            behind -= due * static_cast<double>(kGameFrame);
        }
        last = now;
        std::vector<std::string> shots;
        for (int i = 0; i < due; ++i) {
            ++gameFrame;
            if (player) player->BeforeFrame(gameFrame, runtime.input(), &shots);
            runtime.Step(kGameFrame);
            // The end of a level, as the sim reports it: a check can hold the two side by side.
            GameManager* game = GameManager::instance.Get();
            bool nowOver = game && (game->HasWon() || game->HasLost());
            if (nowOver && !over) {
                PlayerController* ship = PlayerController::instance.Get();
                if (game->HasWon())
                    std::printf("skyraid: the level was won on frame %lld\n",
                                static_cast<long long>(gameFrame));
                else
                    std::printf("skyraid: the level was lost on frame %lld (%s)\n",
                                static_cast<long long>(gameFrame),
                                LossReasonName(ship ? static_cast<int32_t>(ship->lossCause) : 0));
                std::fflush(stdout);
                ended = true;
            }
            over = nowOver;
        }

        // The game asks for a narrower picture on wide screens; the window follows once per request.
        // A size the player asked for is the size given: the request is for phones' screens.
        if (!o.sizeAsked && engine::Screen::requestedWidth > 0 &&
            engine::Screen::requestedWidth != handledRequest) {
            handledRequest = engine::Screen::requestedWidth;
            window->SetResolution(engine::Screen::requestedWidth, engine::Screen::requestedHeight);
        }

        pump.ApplyPointer();
        engine::runtime::FillDrawList(runtime.world(), &runtime.ui().drawList(), engine::Screen::width,
                                      engine::Screen::height, list);
        renderer.Draw(list);
        if (pump.shotRequested) {
            pump.shotRequested = false;
            engine::platform::DataFolderResult folder = engine::platform::DataFolder();
            if (folder.ok())
                WriteShot(renderer, list.width, list.height,
                          (folder.folder / ("skyraid-" + std::to_string(frame) + ".png")).string());
        }
        for (const std::string& file : shots)
            if (!WriteShot(renderer, list.width, list.height, file)) status = 1;
        if (!o.screenshot.empty() && frame == o.frames &&
            !WriteShot(renderer, list.width, list.height, o.screenshot))
            status = 1;
        window->Swap();

        ++framesSinceReport;
        if (double since = std::chrono::duration<double>(Clock::now() - lastReport).count();
            o.fps && since >= 2) {
            std::printf("skyraid: %.1f fps, %d draw calls\n", framesSinceReport / since,
                        renderer.DrawCalls());
            std::fflush(stdout);
            framesSinceReport = 0;
            lastReport = Clock::now();
        }
        if ((o.frames > 0 && frame >= o.frames) || (o.untilEnd && ended)) {
            double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const engine::render::FrameStats& s = renderer.Stats();
            std::printf("skyraid: %ld frames in %.2f s = %.1f fps at %dx%d; %d draw calls, %d instances, "
                        "%d particles, %d interface quads\n",
                        frame, seconds, static_cast<double>(frame) / seconds, list.width, list.height,
                        s.drawCalls, s.instances, s.particles, s.uiQuads);
            return false;
        }
        // Frame pacing to the game's target frame rate, on top of whatever the display waits for (in
        // a browser, the page's own animation frames pace the game).
        if (!kBrowser && !scripted && engine::Screen::targetFrameRate > 0) {
            auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / engine::Screen::targetFrameRate));
            nextFrame += period;
            auto wake = Clock::now();
            if (nextFrame > wake)
                std::this_thread::sleep_until(nextFrame);
            else if (wake - nextFrame > period)
                nextFrame = wake; // fell behind: start counting again
        }
        return !pump.quit;
    };
    auto finish = [&]() {
        if (pump.quit) pump.Closing();
        runtime.world().SendAppQuit();
    };
#ifdef __EMSCRIPTEN__
    // The browser calls for each picture and must get control back in between: the run goes on in
    // its animation frames. This call does not return, and everything above stays where it is.
    static std::function<void()> browserFrame;
    browserFrame = [&]() {
        if (playFrame()) return;
        finish();
        emscripten_cancel_main_loop();
    };
    emscripten_set_main_loop([] { browserFrame(); }, 0, 1);
#else
    while (playFrame()) {
    }
    finish();
#endif
    return status;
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
#endif
