#pragma once
// Small components the content tests author against: a turret with every kind of field, a counter
// whose actions event lists call, and a gate with a value that must be authored.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/Graphics.h"

namespace contenttest {

enum class Mode : int32_t { Idle = 0, Alert = 3 };

struct Crew {
    float timer = 0;
    int32_t rank = 0; // required
};

class Counter : public engine::Component {
public:
    int32_t count = 0;
    engine::GameObject* lastTaken = nullptr;
    void Add(int32_t n) { count += n; }
    void Bump() { ++count; }
    void Take(engine::GameObject* o) { lastTaken = o; }
};

class Turret : public engine::Component {
public:
    float health = 100;
    Mode mode = Mode::Idle;
    std::string label;
    engine::vec3 aim{0, 0, 0};
    engine::Color paintColor = engine::Color::White();
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Counter> counter;
    engine::TemplateRef shell;
    engine::Material* paint = nullptr;
    std::vector<Crew> crew;
    std::vector<engine::Ref<engine::GameObject>> spots;
    engine::EventList onFire;

    // What OnCreate saw: the loader sets fields before the world creates the component.
    float healthAtCreate = -1;
    bool muzzleAtCreate = false;
    void OnCreate() override {
        healthAtCreate = health;
        muzzleAtCreate = static_cast<bool>(muzzle);
    }
    void Fire() { onFire.Invoke(&gameObject()); }
};

// A turret variant: refers as a Turret too.
class HeavyTurret : public Turret {
public:
    int32_t barrels = 2;
};

class Gate : public engine::Component {
public:
    float width = 0; // required
};

// A list of level layouts, as a game's level catalogue keeps them.
class Roster : public engine::Component {
public:
    std::vector<engine::TemplateRef> levels;
};

// Registers the components, record and enum above (before the content tests run).
void RegisterTestComponents();

} // namespace contenttest
