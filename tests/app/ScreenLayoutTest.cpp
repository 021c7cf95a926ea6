// The screen's layout in the shipped game, checked over the laid-out interface of scripted battles on
// every shipped level and over the map, the shop, the end panels and the pause menu, at phone sizes
// upright and turned: no two controls overlap, no world-anchored widget (health bars, tags, coins,
// pointers) lies over a control, every text fits its box, and every touch target and text is big
// enough for a thumb and an eye (44 x 44 pt and 11 pt, on a phone whose shorter side is 390 pt).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ScreenRegion.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/input/OnScreenStickCustom.h"
#include "game/sim/SimSession.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"
#include "game/tutorial/TutorialPointer.h"

#include "tests/app/ShippedGame.h"

namespace {

using engine::vec2;
using engine::ui::RectTransform;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{390, 844}, {720, 1280}, {1280, 720}, {844, 390}};

// Points per window pixel on a phone whose shorter side is 390 pt.
float PointsPerPixel() {
    return 390.0f / static_cast<float>(std::min(engine::Screen::width, engine::Screen::height));
}

struct Box {
    vec2 lo, hi; // window pixels
    std::string path;
    bool Overlaps(const Box& b) const {
        return lo.x < b.hi.x && b.lo.x < hi.x && lo.y < b.hi.y && b.lo.y < hi.y;
    }
};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Shown: active, not hidden behind the camera, with an area, and not clipped away by a rectangle
// above it that keeps its children inside.
bool Shown(const RectTransform& rt) {
    if (!rt.gameObject().activeInHierarchy() || rt.rectSize.x <= 0 || rt.rectSize.y <= 0) return false;
    for (engine::Transform* t = &rt.transform(); t; t = t->parent()) {
        auto* r = t->gameObject().GetComponent<RectTransform>();
        if (!r) continue;
        if (r->hiddenBehindCamera) return false;
        if (t != &rt.transform() && r->clipChildren) {
            vec2 lo = rt.rectMin, hi = rt.rectMin + rt.rectSize;
            vec2 clo = r->rectMin, chi = r->rectMin + r->rectSize;
            if (lo.x < clo.x || lo.y < clo.y || hi.x > chi.x || hi.y > chi.y) return false;
        }
    }
    return true;
}

Box BoxOf(const RectTransform& rt) {
    engine::ui::Canvas* canvas = engine::ui::CanvasOf(rt);
    float s = canvas ? canvas->scale : 1;
    return {rt.rectMin * s, (rt.rectMin + rt.rectSize) * s, PathOf(rt.gameObject())};
}

// Whether a box lies on the screen, a pixel's rounding allowed.
bool InsideWindow(const Box& b) {
    return b.lo.x >= -1 && b.lo.y >= -1 && b.hi.x <= static_cast<float>(engine::Screen::width) + 1 &&
           b.hi.y <= static_cast<float>(engine::Screen::height) + 1;
}

// Whether a widget sits under one of the containers of world-anchored widgets.
bool WorldAnchored(const engine::GameObject& o) {
    static const char* kContainers[] = {"HealthPanel", "RadialBarsPanel", "TowerWidgets", "Towers"};
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent())
        for (const char* name : kContainers)
            if (t->gameObject().name() == name) return true;
    return false;
}

// A rough measure of a label: DejaVu Sans is about 0.6 em wide per character, 1.17 em a line.
vec2 TextExtent(const engine::ui::Text& text) {
    size_t longest = 0, lines = 0;
    std::stringstream in(text.text);
    for (std::string line; std::getline(in, line); ++lines) {
        size_t chars = 0;
        for (unsigned char c : line) chars += (c & 0xC0) != 0x80 ? 1 : 0; // UTF-8 characters
        longest = std::max(longest, chars);
    }
    return {static_cast<float>(longest) * text.fontSize * 0.6f,
            static_cast<float>(lines) * text.fontSize * 1.17f};
}

// Every fault of the screen as laid out now, one line each.
std::vector<std::string> Faults(engine::World& world) {
    std::vector<std::string> faults;
    std::vector<RectTransform*> rects;
    for (engine::GameObject* root : world.roots()) root->GetComponentsInChildren(rects, false);
    std::vector<Box> controls, anchored;
    const float ppp = PointsPerPixel();
    // A panel's shade over the whole screen takes every tap: what is drawn before it is out of play.
    size_t first = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        auto* image = rects[i]->gameObject().GetComponent<engine::ui::Image>();
        engine::ui::Canvas* canvas = engine::ui::CanvasOf(*rects[i]);
        if (!image || !image->raycastTarget || !canvas || !Shown(*rects[i])) continue;
        vec2 window{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
        Box box = BoxOf(*rects[i]);
        if (box.lo.x <= 1 && box.lo.y <= 1 && box.hi.x >= window.x - 1 && box.hi.y >= window.y - 1) first = i;
    }
    for (size_t i = first; i < rects.size(); ++i) {
        RectTransform* rt = rects[i];
        if (!Shown(*rt)) continue;
        engine::GameObject& o = rt->gameObject();
        Box box = BoxOf(*rt);
        auto* button = o.GetComponent<engine::ui::Button>();
        auto* text = o.GetComponent<engine::ui::Text>();
        const bool shownText = text && !text->text.empty() && text->color.a > 0.05f;
        // A lesson's pointer follows its target on the field, off the screen's edge with it.
        const bool follows = WorldAnchored(o) || o.GetComponentInParent<TutorialPointer>();
        if ((button || shownText) && !follows && !InsideWindow(box))
            faults.push_back(box.path + ": partly off the screen");
        if (button && button->interactable && button->isActiveAndEnabled()) {
            vec2 pt = (box.hi - box.lo) * ppp;
            if (pt.x < 43.5f || pt.y < 43.5f)
                faults.push_back(box.path + ": a touch target of " + std::to_string(int(pt.x)) + " x " +
                                 std::to_string(int(pt.y)) + " pt");
            (WorldAnchored(o) ? anchored : controls).push_back(box);
        } else if (WorldAnchored(o) && o.GetComponent<engine::ui::Image>()) {
            anchored.push_back(box);
        }
        if (shownText) {
            engine::ui::Canvas* canvas = engine::ui::CanvasOf(*rt);
            float px = text->fontSize * (canvas ? canvas->scale : 1) * rt->canvasScale.y;
            if (px * ppp < 10.5f)
                faults.push_back(box.path + ": text of " + std::to_string(px * ppp) + " pt");
            vec2 need = TextExtent(*text) * std::abs(rt->canvasScale.y);
            if (need.x > rt->rectSize.x * 1.1f + 4 || need.y > rt->rectSize.y * 1.25f + 4)
                faults.push_back(box.path + ": \"" + text->text + "\" does not fit its box");
        }
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].Overlaps(controls[j]))
                faults.push_back(controls[i].path + " overlaps " + controls[j].path);
    for (const Box& w : anchored)
        for (const Box& c : controls)
            if (w.Overlaps(c)) faults.push_back(w.path + " lies over " + c.path);
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

void WriteSave(const std::filesystem::path& folder, int level, int cash, bool tutorialDone) {
    std::ofstream(folder / "PlayerSave.save")
        << "<?xml version=\"1.0\" "
           "encoding=\"utf-8\"?>\n<SaveData><saveName>PlayerSave</saveName><playerSaveData>"
        << "<isSoundOn>true</isSoundOn><isHapticOn>true</isHapticOn><FTUE_Completed>"
        << (tutorialDone ? "true" : "false") << "</FTUE_Completed><levelNo>" << level
        << "</levelNo><levelNoText>" << level << "</levelNoText><currency>" << cash
        << "</currency></playerSaveData></SaveData>\n";
}

struct ScreenSize {
    ScreenSize(Size s) { engine::Screen::width = s.width, engine::Screen::height = s.height; }
    ~ScreenSize() { engine::Screen::width = 720, engine::Screen::height = 1280; }
};

// One scripted run at one screen size: the save, what the player does, the faults seen at each look
// (or what `inspect` finds there instead).
using Inspect = std::function<std::vector<std::string>(engine::World&)>;
std::vector<std::string>
Play(Size size, int level, bool tutorialDone, int cash,
     const std::function<void(engine::runtime::Runtime&, const std::function<void()>&)>& script,
     const Inspect& inspect = Faults) {
    test::FreshSave save("skyraid-layout");
    WriteSave(save.folder, level, cash, tutorialDone);
    ScreenSize screen(size);
    engine::runtime::Runtime runtime{{.headless = true, .seed = 21}};
    test::Shipped().RegisterScenes(runtime.world());
    runtime.world().LoadSceneNow("Main");
    runtime.Steps(3, SimSession::kFrameTime);
    std::vector<std::string> faults;
    auto look = [&] {
        engine::ui::UiSystem::Of(runtime.world())->Layout();
        for (std::string& f : inspect(runtime.world())) faults.push_back(std::move(f));
    };
    script(runtime, look);
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

// Whether the look is at what the script means to show.
void ExpectShown(engine::runtime::Runtime& r, const std::string& path) {
    engine::GameObject* o = r.world().Find(path);
    EXPECT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
}

void Click(engine::runtime::Runtime& r, const std::string& path) {
    engine::GameObject* o = r.world().Find(path);
    if (auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr) b->Click();
}

// A battle: Play, then the stick held up and to the side, a look every two seconds.
void Battle(engine::runtime::Runtime& r, const std::function<void()>& look) {
    look(); // the start screen
    Click(r, "Canvas/StartPanel/PlayButton");
    r.Steps(30, SimSession::kFrameTime);
    look();
    vec2 centre{static_cast<float>(engine::Screen::width) / 2,
                static_cast<float>(engine::Screen::height) / 5};
    r.input().TouchDown(0, centre);
    r.Steps(2, SimSession::kFrameTime);
    r.input().TouchMove(0, centre + vec2(30, 60));
    for (int i = 0; i < 6; ++i) {
        r.Steps(120, SimSession::kFrameTime);
        look();
    }
    r.input().TouchUp(0, centre + vec2(30, 60));
    Click(r, "Canvas/Hud/PauseButton");
    r.Steps(2, SimSession::kFrameTime);
    look();
}

// The end of a level: Play, a short flight, then the level won the way the airship's win routine
// wins it (its reward, the stars, the five-win bar), or lost.
void Won(engine::runtime::Runtime& r, const std::function<void()>& look) {
    Click(r, "Canvas/StartPanel/PlayButton");
    r.Steps(60, SimSession::kFrameTime);
    ASSERT_TRUE(GameHooks::startWonRoutine);
    GameHooks::startWonRoutine();
    for (int i = 0; i < 3; ++i) {
        r.Steps(60, SimSession::kFrameTime);
        ExpectShown(r, "Canvas/WinningPanel");
        look();
    }
}

void Lost(engine::runtime::Runtime& r, const std::function<void()>& look) {
    Click(r, "Canvas/StartPanel/PlayButton");
    r.Steps(60, SimSession::kFrameTime);
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->HasLost(true);
    r.Steps(60, SimSession::kFrameTime);
    ExpectShown(r, "Canvas/LosingPanel");
    look();
}

// The start screen's other panels: the shop with cash to spend, the map and a won level's stages,
// the news.
void Panels(engine::runtime::Runtime& r, const std::function<void()>& look) {
    r.Steps(30, SimSession::kFrameTime);
    Click(r, "Canvas/StartPanel/ShopButton");
    r.Steps(5, SimSession::kFrameTime);
    ExpectShown(r, "Canvas/UpgradesPanel");
    look();
    Click(r, "Canvas/UpgradesPanel/Card/CloseButton");
    Click(r, "Canvas/StartPanel/MapButton");
    r.Steps(5, SimSession::kFrameTime);
    ExpectShown(r, "Canvas/LevelsMap/Panel");
    look();
    Click(r, "Canvas/LevelsMap/Panel/Card/Level2");
    r.Steps(5, SimSession::kFrameTime);
    ExpectShown(r, "Canvas/StagesSelector/Panel");
    look();
    Click(r, "Canvas/StagesSelector/Panel/Card/CloseButton");
    Click(r, "Canvas/LevelsMap/Panel/Card/BackButton");
    Click(r, "Canvas/StartPanel/NewsButton");
    r.Steps(5, SimSession::kFrameTime);
    ExpectShown(r, "Canvas/UpdatePanel/Panel");
    look();
}

std::string Report(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "  " + f + "\n";
    return all;
}

std::string SizeName(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A hint and what it names, and how far apart they may stand (canvas units between their edges).
struct Beside {
    const char* hint;
    const char* names;
};
constexpr Beside kHints[] = {
    {"Canvas/Hud/Towers/Hint/Upgradable", "Canvas/Hud/Towers/BuyOffDock"},
    {"Canvas/Hud/Tutorial/Road/HeartsArrow", "Canvas/Hud/Hearts/Heart2"},
    {"Canvas/Hud/Tutorial/BigBomb/Arrow", "Canvas/Hud/BottomControls/BombButton"},
    {"Canvas/Hud/Tutorial/Win/Arrow", "Canvas/Hud/WarProgress"},
};
constexpr float kBesideGap = 48;

// For each hint shown: "seen PATH", or what is wrong with where it stands.
std::vector<std::string> HintPlaces(engine::World& world) {
    std::vector<std::string> found;
    for (const Beside& b : kHints) {
        engine::GameObject* hint = world.Find(b.hint);
        engine::GameObject* names = world.Find(b.names);
        auto* h = hint ? hint->GetComponent<RectTransform>() : nullptr;
        auto* n = names ? names->GetComponent<RectTransform>() : nullptr;
        if (!h || !n || !hint->activeInHierarchy() || !Shown(*h)) continue;
        found.push_back(std::string("seen ") + b.hint);
        vec2 hlo = h->rectMin, hhi = h->rectMin + h->rectSize;
        vec2 nlo = n->rectMin, nhi = n->rectMin + n->rectSize;
        vec2 gap = glm::max(glm::max(nlo - hhi, hlo - nhi), vec2(0));
        bool over = hlo.x < nhi.x && nlo.x < hhi.x && hlo.y < nhi.y && nlo.y < hhi.y;
        if (over)
            found.push_back(std::string(b.hint) + " covers " + b.names);
        else if (std::max(gap.x, gap.y) > kBesideGap)
            found.push_back(std::string(b.hint) + " stands " + std::to_string(int(std::max(gap.x, gap.y))) +
                            " units from " + b.names);
    }
    return found;
}

} // namespace

// Hints stand beside what they name, not over it nor across the screen from it, upright and turned:
// the buy-off hint beside its coin (a level with cash to spend, flying toward a bunker), the first
// level's lessons beside the hearts, the big bomb and the progress bar.
TEST(ScreenLayoutTest, HintsStandBesideWhatTheyName) {
    for (Size size : kSizes) {
        std::vector<std::string> found = Play(size, 7, true, 520, Battle, HintPlaces);
        for (const std::string& f : Play(size, 1, false, 0, Battle, HintPlaces)) found.push_back(f);
        auto seen = [&](const char* path) {
            return std::find(found.begin(), found.end(), std::string("seen ") + path) != found.end();
        };
        EXPECT_TRUE(seen(kHints[0].hint)) << SizeName(size) << ": the buy-off hint never showed";
        EXPECT_TRUE(seen(kHints[1].hint)) << SizeName(size) << ": the road lesson never showed";
        std::erase_if(found, [](const std::string& f) { return f.starts_with("seen "); });
        EXPECT_TRUE(found.empty()) << SizeName(size) << ":\n" << Report(found);
    }
}

// In battle on every shipped level from the first frame, the tutorial's included: no two controls
// overlap and no world-anchored widget lies over one, upright and turned.
TEST(ScreenLayoutTest, NoControlOverlapsAnotherAndNoWorldWidgetLiesOverOneOnEveryLevel) {
    for (Size size : kSizes) {
        for (int level = 1; level <= 12; ++level) {
            std::vector<std::string> faults = Play(size, level, true, 0, Battle);
            std::erase_if(faults, [](const std::string& f) {
                return f.find(" overlaps ") == std::string::npos &&
                       f.find(" lies over ") == std::string::npos;
            });
            EXPECT_TRUE(faults.empty()) << SizeName(size) << ", level " << level << ":\n" << Report(faults);
        }
    }
}

// The whole check, sizes, text and the screen's edges included, on every level, the panels of the
// start screen and the end panels, on a phone held upright and turned on its side (a turned phone
// has a layout of its own, not the upright one shrunk into its height).
TEST(ScreenLayoutTest, EveryScreenMeetsThePhoneSizesUprightAndTurned) {
    size_t total = 0;
    for (Size size : kSizes) {
        std::vector<std::string> faults;
        for (int level = 1; level <= 12; ++level)
            for (std::string& f : Play(size, level, level > 1, 0, Battle)) faults.push_back(std::move(f));
        // The shop, the map, a level's stages and the news from the start screen, with cash to
        // spend; the end panels, won and lost.
        for (std::string& f : Play(size, 7, true, 5000, Panels)) faults.push_back(std::move(f));
        for (std::string& f : Play(size, 3, true, 0, Won)) faults.push_back(std::move(f));
        for (std::string& f : Play(size, 3, true, 0, Lost)) faults.push_back(std::move(f));
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        total += faults.size();
        std::printf("layout at %s: %zu faults\n%s", SizeName(size).c_str(), faults.size(),
                    Report(faults).c_str());
        EXPECT_TRUE(faults.empty()) << SizeName(size) << ":\n" << Report(faults);
    }
    std::printf("layout: %zu faults in all\n", total);
}

namespace {

// Where an end panel's SHARE RUN stands against the panel's card: wholly on it, or wholly under it
// and close by (canvas units between the card's lower edge and the button's top), never across the
// card's edge nor adrift on the field below it.
std::vector<std::string> ShareRunPlace(engine::World& world, const std::string& panel) {
    engine::GameObject* card = world.Find("Canvas/" + panel + "/Card");
    engine::GameObject* share = world.Find("Canvas/" + panel + "/ShareRun");
    if (!card || !share) return {panel + ": no card or no SHARE RUN"};
    // Offered only with a run kept, which a battle without the app's run keeper has not: shown here
    // all the same, for where it stands.
    share->SetActive(true);
    engine::ui::UiSystem::Of(world)->Layout();
    auto* c = card->GetComponent<RectTransform>();
    auto* s = share->GetComponent<RectTransform>();
    if (!c || !s || !Shown(*s)) return {panel + ": SHARE RUN not shown"};
    vec2 clo = c->rectMin, chi = c->rectMin + c->rectSize;
    vec2 slo = s->rectMin, shi = s->rectMin + s->rectSize;
    const bool on = slo.x >= clo.x && slo.y >= clo.y && shi.x <= chi.x && shi.y <= chi.y;
    const float gap = clo.y - shi.y; // canvas y grows upward: from the button's top to the card's bottom
    if (on || (gap >= 0 && gap <= kBesideGap)) return {};
    return {panel + ": SHARE RUN " +
            (gap < 0 ? "across the card's edge by " + std::to_string(int(-gap))
                     : std::to_string(int(gap)) + " units under the card")};
}

} // namespace

// The end panels' SHARE RUN, won and lost, upright and turned: on the card or just under it.
TEST(ScreenLayoutTest, ShareRunStandsOnOrJustUnderItsEndPanel) {
    struct Case {
        const char* panel;
        void (*end)(engine::runtime::Runtime&, const std::function<void()>&);
    };
    for (Size size : kSizes)
        for (Case c : {Case{"WinningPanel", Won}, Case{"LosingPanel", Lost}}) {
            std::vector<std::string> faults = Play(
                size, 3, true, 0, c.end, [&](engine::World& world) { return ShareRunPlace(world, c.panel); });
            EXPECT_TRUE(faults.empty()) << SizeName(size) << ":\n" << Report(faults);
        }
}

namespace {

// A label's letters, centred in its box (canvas units). Bold capitals run wider than the rough
// measure's 0.6 em: about 0.67 em in DejaVu Sans Bold.
Box InkOf(const RectTransform& rt, const engine::ui::Text& text) {
    vec2 need = TextExtent(text) * std::abs(rt.canvasScale.y);
    if (text.bold) need.x *= 0.67f / 0.6f;
    vec2 mid = rt.rectMin + rt.rectSize * 0.5f;
    return {mid - need * 0.5f, mid + need * 0.5f, PathOf(rt.gameObject())};
}

// The map's stage buttons with every stage ticked as won: a tick lying over the letters of the
// stage's name or of its level, one line each.
std::vector<std::string> TicksOverWords(engine::World& world) {
    std::vector<std::string> faults;
    for (int i = 1; i <= 6; ++i) {
        const std::string stage = "Canvas/StagesSelector/Panel/Card/Stage" + std::to_string(i);
        engine::GameObject* check = world.Find(stage + "/Check");
        if (!check) {
            faults.push_back(stage + ": no tick");
            continue;
        }
        check->SetActive(true);
        engine::ui::UiSystem::Of(world)->Layout();
        auto* crt = check->GetComponent<RectTransform>();
        auto* ctext = check->GetComponent<engine::ui::Text>();
        if (!crt || !ctext) continue;
        const Box tick = InkOf(*crt, *ctext);
        for (const char* word : {"/Stage", "/Level"}) {
            engine::GameObject* label = world.Find(stage + word);
            auto* rt = label ? label->GetComponent<RectTransform>() : nullptr;
            auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
            if (rt && text && tick.Overlaps(InkOf(*rt, *text)))
                faults.push_back(tick.path + " lies over \"" + text->text + "\"");
        }
    }
    return faults;
}

void StagesOfLevelTwo(engine::runtime::Runtime& r, const std::function<void()>& look) {
    r.Steps(30, SimSession::kFrameTime);
    Click(r, "Canvas/StartPanel/MapButton");
    r.Steps(5, SimSession::kFrameTime);
    Click(r, "Canvas/LevelsMap/Panel/Card/Level2");
    r.Steps(5, SimSession::kFrameTime);
    ExpectShown(r, "Canvas/StagesSelector/Panel");
    look();
}

} // namespace

// A won stage's tick on the map's stage buttons stands clear of the stage's name and its level,
// upright and turned.
TEST(ScreenLayoutTest, AWonStagesTickLeavesItsWordsClear) {
    for (Size size : kSizes) {
        std::vector<std::string> faults = Play(size, 7, true, 0, StagesOfLevelTwo, TicksOverWords);
        EXPECT_TRUE(faults.empty()) << SizeName(size) << ":\n" << Report(faults);
    }
}
