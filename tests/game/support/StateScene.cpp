#include "tests/game/support/StateScene.h"

#include "engine/core/Screen.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "game/state/GameHooks.h"

using namespace engine;

namespace statetest {

namespace {
// Every event as "event:Name field=value ...".
class TimelineSink final : public analytics::Sink {
public:
    explicit TimelineSink(std::vector<std::string>* timeline) : timeline_(timeline) {}
    void Send(std::string_view event, const std::vector<analytics::Field>& fields) override {
        std::string line = "event:" + std::string(event);
        // Strings are quoted and integers written bare, as in a="x" b=3; a field of another type
        // keeps its name and the equals sign with no value.
        for (const analytics::Field& f : fields) {
            line += " " + f.name + "=";
            if (auto* s = std::get_if<std::string>(&f.value))
                line += "\"" + *s + "\"";
            else if (auto* i = std::get_if<int64_t>(&f.value))
                line += std::to_string(*i);
        }
        timeline_->push_back(line);
    }

private:
    std::vector<std::string>* timeline_;
};

GameObject* Panel(World& w, const char* name, Transform* parent, bool active = true) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>();
    o->SetActive(active);
    return o;
}

AnimationClip* PulseClip() {
    static AnimationClip clip = [] {
        AnimationClip c;
        c.name = "pulse";
        c.length = 0.3f;
        return c;
    }();
    return &clip;
}
} // namespace

// Releases come first, so a key queued for two frames running is let go and pressed anew. The
// clear is needed because a moved-from vector has no promised contents.
void KeyPresser::RunPhase(FramePhase, World& world) {
    for (Key k : held_) world.keyboard().Release(k);
    held_ = std::move(next);
    next.clear();
    for (Key k : held_) world.keyboard().Press(k);
}

void StateSceneTest::SetUp() {
    saves.onSave = [this] { timeline.push_back("save:written"); };
    analytics::SetSink(std::make_shared<TimelineSink>(&timeline));
    Screen::width = 720;
    Screen::height = 1280;
    Screen::requestedWidth = Screen::requestedHeight = 0;
    world.AddSystem(FramePhase::Input, &keys);
}

void StateSceneTest::TearDown() {
    analytics::SetSink(nullptr);
    haptics::SetEnabled(true);
    GameHooks::startWonRoutine = {};
    GameHooks::airship = {};
    Screen::width = 720;
    Screen::height = 1280;
    Screen::requestedWidth = Screen::requestedHeight = 0;
    Screen::targetFrameRate = 60;
}

void StateSceneTest::LoadLevel() {
    world.RegisterScene("Level", [this](World& w) {
        ++scenesBuilt;
        timeline.push_back("scene");
        GameObject* ui = Panel(w, "Canvas", nullptr);
        ui->AddComponent<ui::Canvas>();

        auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->isTesting = config.isTesting;
        gm->isShowingFPS = config.isShowingFPS;
        gm->saveDisabled = config.saveDisabled;
        gm->currencyType = config.currencyType;
        gm->_currency = config.currency;
        for (const char* name : {"SoundOn", "SoundOff"})
            gm->soundToggles.push_back(Panel(w, name, &ui->transform()));
        for (const char* name : {"HapticOn", "HapticOff"})
            gm->hapticsToggles.push_back(Panel(w, name, &ui->transform()));

        w.CreateObject("SaveManager")->AddComponent<SaveManager>()->fileSystem = &saves;

        if (!config.withCanvas) return;
        auto* mc = ui->AddComponent<MainCanvas>();
        mc->prestartPanel = Panel(w, "Prestart", &ui->transform());
        mc->losingPanel = Panel(w, "Losing", &ui->transform(), false);
        mc->winningPanel = Panel(w, "Winning", &ui->transform(), false);
        const char* names[] = {"Coins", "Gems", "Cash", "None"};
        for (int i = 0; i < config.currencyPanels; ++i) {
            GameObject* panel = Panel(w, names[i], &ui->transform());
            GameObject* label = Panel(w, "Label", &panel->transform());
            label->AddComponent<ui::Text>()->text = std::string(names[i]) + " label";
            auto* pulse = label->AddComponent<Animation>();
            pulse->clip = PulseClip();
            mc->currencyPanels.push_back(panel);
        }
        GameObject* fallback = Panel(w, "ConfiguredLabel", &ui->transform());
        fallback->AddComponent<ui::Text>()->text = "configured";
        fallback->AddComponent<Animation>()->clip = PulseClip();
        mc->currencyText = fallback->GetComponent<ui::Text>();
        mc->currencyAnimation = fallback->GetComponent<Animation>();
    });
    world.LoadSceneNow("Level");
    Frames(1);
}

void StateSceneTest::ReadSave() {
    ASSERT_TRUE(SaveManager::instance);
    SaveManager::instance->Load();
}

void StateSceneTest::Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60);
}

void StateSceneTest::Press(std::vector<Key> pressed) {
    keys.next = std::move(pressed);
}

// An entry shorter than the prefix does not match. "save:" gives written and dropped saves alike,
// in timeline order.
std::vector<std::string> StateSceneTest::Entries(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : timeline)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

} // namespace statetest
