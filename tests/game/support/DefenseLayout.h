#pragma once
// Pieces of the defensive half of a level for the battle's tests: trigger volumes, the airship's
// "Player" collider, the hearts panel, the home base, and spies on lost levels and vibrations.

#include <memory>
#include <string>
#include <vector>

#include "Battle.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "game/base/BaseBuildlings.h"
#include "game/base/HeartsPanelController.h"
#include "game/state/AnalyticsEvents.h"
#include "game/structures/DamagableBuilding.h"

namespace test {

// Counts the levels reported lost (one per `playerLost`) while it lives.
class LostLevels {
public:
    LostLevels() : sink_(std::make_shared<Sink>()) { engine::analytics::SetSink(sink_); }
    ~LostLevels() { engine::analytics::SetSink(nullptr); }
    int count() const { return sink_->lost; }

private:
    struct Sink : engine::analytics::Sink {
        int lost = 0;
        void Send(std::string_view event, const std::vector<engine::analytics::Field>&) override {
            if (event == AnalyticsEvents::kLevelFailed) ++lost;
        }
    };
    std::shared_ptr<Sink> sink_;
};

// Counts the vibrations played while it lives.
class Vibrations {
public:
    Vibrations() {
        auto backend = std::make_unique<Backend>();
        backend_ = backend.get();
        engine::haptics::SetBackend(std::move(backend));
        engine::haptics::SetEnabled(true);
    }
    ~Vibrations() { engine::haptics::SetBackend(nullptr); }
    int count() const { return backend_->played; }

private:
    struct Backend : engine::haptics::Backend {
        int played = 0;
        void Play(const engine::haptics::Pattern&) override { ++played; }
    };
    Backend* backend_ = nullptr;
};

// A trigger volume standing on its own, at `at`.
inline engine::GameObject* Volume(Battle& b, const std::string& name, engine::vec3 at, engine::vec3 size,
                                  engine::Transform* parent = nullptr) {
    engine::GameObject* o = b.world.CreateObject(name, parent);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

// The collider of the airship tagged "Player", which killer volumes, the end marker and the
// helicopter react to.
inline engine::GameObject* PlayerCollider(Battle& b) {
    engine::CreationScope scope(b.world);
    engine::GameObject* o = b.world.CreateObject("PlayerVolume", &b.airship->transform());
    o->SetTag("Player");
    o->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    return o;
}

// The hearts panel on the main canvas, with `hearts` hearts shown.
inline HeartsPanelController* AddHearts(Battle& b, int hearts = 3) {
    engine::CreationScope scope(b.world);
    engine::GameObject* panel = b.world.CreateObject("HeartsPanel", &b.canvas->transform());
    auto* controller = panel->AddComponent<HeartsPanelController>();
    for (int i = 0; i < hearts; ++i)
        controller->hearts.emplace_back(
            b.world.CreateObject("Heart" + std::to_string(i), &panel->transform()));
    return controller;
}

inline int HeartsShown(const HeartsPanelController& panel) {
    int shown = 0;
    for (const auto& heart : panel.hearts) shown += heart->activeSelf() ? 1 : 0;
    return shown;
}

// The home base: one building per health, tagged "Target" so that enemy projectiles hit it, listed
// in the order the enemy attacks them.
inline BaseBuildlings* AddBase(Battle& b, engine::vec3 at, const std::vector<int32_t>& healths) {
    engine::CreationScope scope(b.world);
    engine::GameObject* root = b.world.CreateObject("HomeBase");
    auto* base = root->AddComponent<BaseBuildlings>();
    for (size_t i = 0; i < healths.size(); ++i) {
        engine::GameObject* o = b.world.CreateObject("BaseBuilding" + std::to_string(i), &root->transform());
        o->SetTag("Target");
        o->transform().SetPosition(at + engine::vec3(8.0f * static_cast<float>(i), 0, 0));
        o->AddComponent<engine::BoxCollider>()->size = {5, 5, 5};
        auto* building = o->AddComponent<DamagableBuilding>();
        building->health = healths[i];
        building->original = b.world.CreateObject("Original", &o->transform());
        building->destored = b.world.CreateObject("Destroyed", &o->transform());
        building->destored->SetActive(false);
        base->damagableBuildings.emplace_back(building);
    }
    return base;
}

} // namespace test
