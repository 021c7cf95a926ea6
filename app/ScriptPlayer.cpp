#include "app/ScriptPlayer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "game/airship/PlayerController.h"
#include "game/bullets/HitOrder.h"
#include "game/front/RoadBase.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

std::optional<engine::Key> GameKey(engine::platform::Key key) {
    using K = engine::platform::Key;
    auto k = static_cast<int>(key);
    if (key >= K::A && key <= K::Z)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + k - static_cast<int>(K::A));
    if (key >= K::Num0 && key <= K::Num9)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + k -
                                        static_cast<int>(K::Num0));
    switch (key) {
    case K::Backspace:
        return engine::Key::Backspace;
    case K::Escape:
        return engine::Key::Escape;
    case K::Space:
        return engine::Key::Space;
    case K::Enter:
        return engine::Key::Enter;
    case K::Tab:
        return engine::Key::Tab;
    case K::Left:
        return engine::Key::Left;
    case K::Right:
        return engine::Key::Right;
    case K::Up:
        return engine::Key::Up;
    case K::Down:
        return engine::Key::Down;
    default:
        return std::nullopt;
    }
}

std::optional<engine::platform::Key> KeyNamed(std::string_view name) {
    for (int k = 1; k < static_cast<int>(engine::platform::Key::Count); ++k)
        if (name == engine::platform::KeyName(static_cast<engine::platform::Key>(k)))
            return static_cast<engine::platform::Key>(k);
    return std::nullopt;
}

engine::vec2 GamePoint(float x, float y) {
    return {x, static_cast<float>(engine::Screen::height) - y};
}

namespace {
// A scripted drag is one finger; a tap is another, as a thumb taps a button while the other holds
// the stick.
constexpr int32_t kDragFinger = 1, kTapFinger = 2;

// What a scripted loss names as its reason, noted on the airship for the losing panel.
void NoteCause(const std::string& name) {
    using Cause = PlayerController::LossCause;
    PlayerController* airship = PlayerController::instance.Get();
    if (!airship || name.empty()) return;
    airship->NoteLossCause(name == "airship" ? Cause::AirshipDestroyed
                           : name == "lives" ? Cause::Lives
                           : name == "base"  ? Cause::Base
                                             : Cause::KillerVolume);
}

// Every target of the level falls but the `count` farthest from the airship, as if the player had
// cleared the field from where the airship stands: a quick way to the end of a long level.
void KeepFarthest(int count) {
    RoadBase* front = RoadBase::instance.Get();
    engine::Transform* airship = GameHooks::airship ? GameHooks::airship() : nullptr;
    if (!front || !airship) return;
    std::vector<std::pair<float, engine::Transform*>> standing;
    for (const engine::Ref<engine::Transform>& ref : front->targets)
        if (engine::Transform* t = ref.Get())
            standing.emplace_back(glm::length(t->position() - airship->position()), t);
    std::sort(standing.begin(), standing.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t fall =
        standing.size() > static_cast<size_t>(count) ? standing.size() - static_cast<size_t>(count) : 0;
    for (size_t i = 0; i < fall; ++i) {
        constexpr float kWhole = 1e9f;
        HitFirstStanding(standing[i].second->gameObject(), {kWhole, kWhole, kWhole, kWhole});
    }
}
} // namespace

void ScriptPlayer::BeforeFrame(int64_t frame, engine::input::InputSystem& in,
                               std::vector<std::string>* shots) {
    if (liftTap_) in.TouchUp(kTapFinger, tapAt_);
    liftTap_ = false;
    for (engine::Key key : releaseKeys_) in.KeyUp(key);
    releaseKeys_.clear();
    for (; next_ < script_.steps.size() && script_.steps[next_].frame <= frame; ++next_) {
        const ScriptStep& step = script_.steps[next_];
        if (step.frame < frame) continue; // a step for a frame already played is not played late
        engine::vec2 at = GamePoint(step.x, step.y);
        switch (step.kind) {
        case ScriptStep::Kind::Down:
            in.TouchDown(kDragFinger, at);
            break;
        case ScriptStep::Kind::Move:
            in.TouchMove(kDragFinger, at);
            break;
        case ScriptStep::Kind::Up:
            in.TouchUp(kDragFinger, at);
            break;
        case ScriptStep::Kind::Tap:
            in.TouchDown(kTapFinger, at);
            liftTap_ = true, tapAt_ = at; // lifted before the next frame
            break;
        case ScriptStep::Kind::Key:
            if (auto key = KeyNamed(step.text))
                if (auto game = GameKey(*key)) in.KeyDown(*game), releaseKeys_.push_back(*game);
            break;
        case ScriptStep::Kind::Shot:
            if (shots) shots->push_back(step.text);
            break;
        // The end of a level as the airship brings it about: the reward first, then the flag.
        case ScriptStep::Kind::Win:
            // The airship's own win routine, so the level pays what its stars earn (1 s later).
            if (GameHooks::startWonRoutine) {
                GameHooks::startWonRoutine();
            } else if (GameManager::instance) {
                GameManager::instance->GetCash(500);
                GameManager::instance->HasWon(true);
            }
            break;
        case ScriptStep::Kind::Lose:
            NoteCause(step.text);
            if (GameManager::instance) GameManager::instance->HasLost(true);
            break;
        case ScriptStep::Kind::Keep:
            KeepFarthest(step.count);
            break;
        }
    }
}
