#include "game/sim/NewcomerPilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Widgets.h"
#include "game/airship/BombLoader.h"
#include "game/airship/PlayerController.h"
#include "game/sim/PilotSight.h"
#include "game/tutorial/TutorialPointer.h"

using engine::vec2;
using engine::vec3;

namespace {

constexpr const char* kLessons = "Canvas/Hud/Tutorial";
constexpr double kFrameSeconds = 1.0 / 60;

bool Usable(const engine::ui::Button* button) {
    return button && button->interactable && button->isActiveAndEnabled();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every word a card shows, its labels in order.
std::string Words(engine::GameObject& card) {
    std::vector<engine::ui::Text*> labels;
    card.GetComponentsInChildren(labels);
    std::string words;
    for (engine::ui::Text* label : labels) words += label->text + "\n";
    return words;
}

vec2 Turned(vec2 v, float degrees) {
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The ground's way that a direction on the screen shows (screen x right, y up), as the camera looks.
vec2 GroundWay(vec2 onScreen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return onScreen;
    const engine::Transform& t = camera->transform();
    vec2 right = Flat(t.right()), up = Flat(t.up()) + Flat(t.forward());
    if (glm::length(right) < 1e-4f || glm::length(up) < 1e-4f) return onScreen;
    vec2 way = glm::normalize(right) * onScreen.x + glm::normalize(up) * onScreen.y;
    return glm::length(way) > 1e-6f ? glm::normalize(way) : way;
}

// Where a world point stands on the screen (pixels, y up), and whether it is in front and on it.
bool OnScreen(vec3 world, vec2& at) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    vec3 s = camera->WorldToScreenPoint(world);
    at = {s.x, s.y};
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(engine::Screen::width) &&
           s.y <= static_cast<float>(engine::Screen::height);
}

const engine::ui::OffScreenIndicatorRenderer* Arrows(engine::World& world) {
    auto renderers = world.FindObjectsOfType<engine::ui::OffScreenIndicatorRenderer>();
    return renderers.empty() ? nullptr : renderers.front();
}

} // namespace

NewcomerPilot::NewcomerPilot(uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ULL) {}

// splitmix64: the same draws on every machine for one seed.
double NewcomerPilot::Draw() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
}

float NewcomerPilot::ReadingSeconds(const std::string& words) const {
    int count = 0;
    bool inWord = false;
    for (char c : words) {
        bool letter = !std::isspace(static_cast<unsigned char>(c));
        if (letter && !inWord) ++count;
        inWord = letter;
    }
    return 0.3f + secondsPerWord * static_cast<float>(count);
}

// A card not seen before is read before anything else is done: the thumb comes off the stick.
void NewcomerPilot::Look(engine::World& world) {
    engine::GameObject* lessons = world.Find(kLessons);
    if (!lessons) return;
    for (engine::Transform* child : lessons->transform().children()) {
        engine::GameObject& card = child->gameObject();
        if (!card.activeInHierarchy() || read_.contains(card.name())) continue;
        read_.insert(card.name());
        std::string words = Words(card);
        readUntil_ = std::max(readUntil_, now_) + Reaction() + ReadingSeconds(words);
        stick_ = {0, 0};
        aim_ = nullptr, why_ = "reading \"" + card.name() + "\"";
    }
}

// The target shown nearest on the screen, a red one before any other; else the way an arrow at the
// screen's edge points, a red one first, else the one that turns the airship least. True when the
// screen shows anything to fly to.
bool NewcomerPilot::AimAtShown(engine::World& world, PlayerController& ship) {
    vec2 here = Flat(ship.transform().position()), shipAt{0, 0};
    if (!OnScreen(ship.transform().position(), shipAt)) shipAt = screen_ * 0.5f;
    engine::ui::OffScreenIndicator* best = nullptr;
    float bestDistance = 1e30f;
    bool bestWarning = false;
    for (engine::ui::OffScreenIndicator* indicator : engine::ui::OffScreenIndicator::Enabled()) {
        vec2 at;
        if (!indicator->isActiveAndEnabled() ||
            !OnScreen(indicator->transform().position() + vec3(0, indicator->height, 0), at))
            continue;
        float d = glm::length(at - shipAt);
        bool warning = indicator->warning;
        if ((warning && !bestWarning) || (warning == bestWarning && d < bestDistance))
            best = indicator, bestDistance = d, bestWarning = warning;
    }
    if (best) {
        aim_ = &best->transform(), why_ = "a target in view";
        vec2 to = Flat(best->transform().position()) - here;
        float far = glm::length(to) / (std::max(ship.playerSpeed, 0.1f) * settleSeconds);
        stick_ = far > 1e-4f ? to / glm::length(to) * std::min(far, 1.0f) : vec2(0, 0);
        return true;
    }
    const engine::ui::OffScreenIndicatorRenderer* arrows = Arrows(world);
    if (!arrows || arrows->shown().empty()) return false;
    vec2 heading = glm::length(stick_) > 1e-4f ? glm::normalize(stick_) : vec2(0, 0);
    const engine::ui::OffScreenIndicatorRenderer::Shown* pick = nullptr;
    float pickScore = -1e30f;
    for (const auto& arrow : arrows->shown()) {
        float score =
            glm::dot(GroundWay(arrow.direction), heading) + (arrow.indicator->warning ? 10.0f : 0.0f);
        if (score > pickScore) pick = &arrow, pickScore = score;
    }
    aim_ = &pick->indicator->transform(), why_ = "an arrow at the screen's edge";
    stick_ = GroundWay(pick->direction);
    return true;
}

void NewcomerPilot::Decide(engine::World& world) {
    nextDecision_ = now_ + Reaction();
    PlayerController* ship = PlayerController::instance.Get();
    if (!ship || ship->isDead || LevelOver()) {
        stick_ = {0, 0}, aim_ = nullptr;
        return;
    }
    // What the cards on screen ask, in their own words.
    engine::GameObject* lessons = world.Find(kLessons);
    bool cardAsksStick = false, cardAsksBomb = false;
    if (lessons)
        for (engine::Transform* child : lessons->transform().children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            std::string words = Lower(Words(child->gameObject()));
            cardAsksStick = cardAsksStick || words.find("drag") != std::string::npos;
            cardAsksBomb = cardAsksBomb || words.find("tap bomb") != std::string::npos;
        }
    if (cardAsksStick && touchFrames_ == 0) thumbWanted_ = true;
    BombLoader* loader = BombLoader::instance.Get();
    bool bombReady = loader && Usable(loader->_Button.Get());
    if (cardAsksBomb && bombReady) bombWanted_ = true;

    // A pointer of the tutorial over a place of the field is followed before anything else.
    std::vector<TutorialPointer*> pointers;
    if (lessons) lessons->GetComponentsInChildren(pointers);
    engine::Transform* pointed = nullptr;
    for (TutorialPointer* pointer : pointers)
        if (pointer->pointedAt && pointer->aim == TutorialPointer::Aim::NearestTarget)
            pointed = pointer->pointedAt.Get();
    vec2 here = Flat(ship->transform().position());
    if (pointed) {
        aim_ = pointed, why_ = "the tutorial's pointer";
        vec2 to = Flat(pointed->position()) - here;
        float far = glm::length(to) / (std::max(ship->playerSpeed, 0.1f) * settleSeconds);
        stick_ = far > 1e-4f ? to / glm::length(to) * std::min(far, 1.0f) : vec2(0, 0);
    } else if (!AimAtShown(world, *ship)) {
        stick_ = {0, 0}, aim_ = nullptr, why_.clear();
    }
    // A thumb is never exact.
    stick_ = Turned(stick_, (static_cast<float>(Draw()) * 2 - 1) * maxAimError);
    // Over a target with the big bomb loaded, a player who has seen BOMB light up taps it.
    if (bombReady && aim_ && glm::length(Flat(aim_->position()) - here) < 3.0f) bombWanted_ = true;
}

// "Drag low on the screen": the thumb goes down low in the middle, drags a little and lets go.
void NewcomerPilot::Thumb(engine::input::InputSystem& input) {
    vec2 down{screen_.x * 0.5f, screen_.y * 0.23f}, moved = down + vec2(screen_.x * 0.03f, screen_.y * 0.05f);
    if (touchFrames_ == 0) {
        if (!thumbWanted_ || LevelOver()) return;
        thumbWanted_ = false;
        input.TouchDown(0, down), touchFrames_ = 1;
    } else if (touchFrames_ == 1) {
        input.TouchMove(0, moved), touchFrames_ = 2;
    } else if (touchFrames_ == 2) {
        input.TouchUp(0, moved), touchFrames_ = 3;
    } else {
        touchFrames_ = 0;
    }
}

void NewcomerPilot::BeforeFrame(engine::World& world, engine::input::InputSystem& input, int64_t frame) {
    now_ = static_cast<double>(frame) * kFrameSeconds;
    screen_ = {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    Look(world);
    if (now_ >= readUntil_ && now_ >= nextDecision_) Decide(world);
    Thumb(input);
}

vec2 NewcomerPilot::Stick(engine::World&, int64_t) {
    PlayerController* ship = PlayerController::instance.Get();
    if (!ship || ship->isDead || LevelOver()) return {0, 0};
    return stick_;
}

bool NewcomerPilot::PressBigBomb(engine::World&, int64_t) {
    if (!bombWanted_) return false;
    bombWanted_ = false;
    BombLoader* loader = BombLoader::instance.Get();
    return loader && Usable(loader->_Button.Get()) && !LevelOver();
}

std::string NewcomerPilot::Intent() const {
    if (!aim_) return why_;
    char line[200];
    vec3 p = aim_->position();
    std::snprintf(line, sizeof line, "making for %s at (%.1f %.1f %.1f), shown by %s, stick (%.2f %.2f)",
                  aim_->gameObject().name().c_str(), p.x, p.y, p.z, why_.c_str(), stick_.x, stick_.y);
    return line;
}
