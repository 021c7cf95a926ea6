/*
 * Builds a small but complete battle in code, so that tests can run the real game components
 * without content files. The constructor sets up the shared parts in order: managers and
 * catalogue, interface, projectile pool, ground, airship, and last the level root. The Add
 * functions then hang targets under that root and return the component a test works with. Bars,
 * projectiles and bombs are given as templates that the game itself instantiates, and these must
 * live as long as the battle. The save folder is process-wide state, set first and cleared by the
 * destructor.
 */
#include "tests/game/support/Battle.h"

#include "engine/feedback/AnimatedProgressBar.h"
#include "engine/graphics/Graphics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Widgets.h"
#include "game/airship/BombController.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/bunkers/BunkerLineController.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/PathFollower.h"
#include "game/input/InputManager.h"

namespace test {

using engine::vec3;

namespace {

// The size is the full extent, so a box reaches half of it to each side of its object. A trigger
// reports overlaps without blocking movement.
engine::BoxCollider* Box(engine::GameObject* o, vec3 size, bool trigger) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// The position is relative to the parent, so children keep their offset when a test moves the
// root.
engine::GameObject* Child(engine::World& w, const std::string& name, engine::GameObject* parent,
                          vec3 local = {0, 0, 0}) {
    engine::GameObject* o = w.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition(local);
    return o;
}

// A projectile root with its three kinds of shot.
engine::GameObject* BuildProjectile(engine::World& w, engine::Transform* parent, bool ai) {
    // The links run both ways: the root's PlayerLaserBullet knows its three shots, and each shot
    // points back to it. The `ai` flag picks the root's name and marks all three shots as
    // belonging to one side.
    engine::GameObject* root = w.CreateObject(ai ? "AiBullet" : "PlayerBullet", parent);
    auto* laser = root->AddComponent<PlayerLaserBullet>();
    for (const char* kind : {"bullet", "rocket", "molotov"}) {
        engine::GameObject* child = Child(w, kind, root);
        auto* shot = child->AddComponent<BulletController>();
        shot->AiBullet = ai;
        shot->playerLaserBullet = laser;
        auto* particles = child->AddComponent<engine::ParticleSystem>();
        // At 60 units a second for 3 seconds a particle travels up to 180 units, which limits how
        // far apart a test can place shooter and target.
        particles->startSpeed = 60;
        particles->startLifetime = 3;
        particles->maxParticles = 4; // one per shot, as the shipped projectiles reserve
        particles->collision = true;
        particles->sendCollisionMessages = true;
        shot->_particleSystem = particles;
        // Copied into a string because comparing two `const char*` values would compare addresses,
        // not text.
        std::string k = kind;
        // The last branch takes whatever is neither bullet nor rocket, so a fourth kind added to
        // the list would overwrite the molotov link unless it gets a branch of its own.
        if (k == "bullet")
            laser->bulletController = shot;
        else if (k == "rocket")
            laser->rocketController = shot;
        else
            laser->molotoveController = shot;
    }
    return root;
}

// Serves both templates. A bunker line is the same health bar with one more component that points
// to it, so both kinds expose their fill in the same way.
engine::GameObject* BuildBar(engine::World& w, engine::Transform* parent, bool line) {
    engine::GameObject* o = w.CreateObject(line ? "BunkerLine" : "HealthBar", parent);
    o->AddComponent<engine::ui::RectTransform>();
    auto* bar = o->AddComponent<HealthBar>();
    bar->healthProgressBar = o->AddComponent<engine::feedback::AnimatedProgressBar>();
    bar->Healing = Child(w, "Healing", o);
    // The healing mark starts hidden, so a test that finds it active knows the game switched it
    // on.
    bar->Healing->SetActive(false);
    if (line) o->AddComponent<BunkerLineController>()->healthBar = bar;
    return o;
}

} // namespace

Battle::Battle(vec3 airshipAt) {
    // Comes before any manager exists, so that saves go to this battle's own folder and not to the
    // one a player would use.
    engine::platform::SetDataFolder(folder.path());
    // Bombs fall through the volumes that look for targets (the airship's sight, blast zones).
    physics.SetLayerCollision(kSensorLayer, kBombLayer, false);
    // Stays open until the constructor ends, so that all the objects below are created and linked
    // within a single scope.
    engine::CreationScope scope(world);

    // --- Persistent managers and the catalogue ---
    engine::GameObject* managers = world.CreateObject("Managers");
    game = managers->AddComponent<GameManager>();
    game->gameInputEnabled = true;
    save = managers->AddComponent<SaveManager>();
    save->activeSave.saveName = "Battle";
    managers->AddComponent<GroundSoundManager>();
    managers->AddComponent<InputManager>();

    engine::GameObject* catalogue = world.CreateObject("LevelsController");
    levels = catalogue->AddComponent<LevelsController>();
    // Rows are found by the value of the kind, so the sizes matter: eight enemy rows cover every
    // TargetType. Unit row 1 alone gets a fire rate and vehicle damage here, and the other four
    // keep their defaults.
    levels->unitsData.resize(5);
    levels->unitsData[1].weaponFireRate = 5;
    levels->unitsData[1].VechilesDamage = 10;
    levels->enemiesData.resize(8);
    // One health for all enemy rows lets a test choose any unit type without changing how much
    // damage its row allows.
    for (EnemiesData& row : levels->enemiesData) row.health = 100;
    // Keep receives the unique_ptr and returns a plain pointer, which is what the catalogue's
    // fields store. The template must not be destroyed while the catalogue can still instantiate
    // from it.
    const engine::Template* barTemplate = Keep(std::make_unique<engine::FunctionTemplate>(
        "HealthBar", [](engine::World& w, engine::Transform* p) { return BuildBar(w, p, false); }));
    const engine::Template* line = Keep(std::make_unique<engine::FunctionTemplate>(
        "BunkerLine", [](engine::World& w, engine::Transform* p) { return BuildBar(w, p, true); }));
    levels->unitsHealthBar.ptr = barTemplate;
    levels->PLayerHealthBar.ptr = barTemplate;
    levels->buildingsHealthBar.ptr = barTemplate;
    levels->BunkerLine.ptr = line;

    // --- Interface ---
    engine::GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    canvas = canvasObject->AddComponent<MainCanvas>();
    canvas->healthPanel = &Child(world, "HealthPanel", canvasObject)->transform();
    engine::GameObject* barObject = Child(world, "WarProgress", canvasObject);
    bar = barObject->AddComponent<ProgressBar>();
    bar->_slider = barObject->AddComponent<engine::ui::Slider>();
    bar->percentageText = Child(world, "Percentage", barObject)->AddComponent<engine::ui::Text>();
    popups = canvasObject->AddComponent<PopupsController>();
    popups->PerfectText = Child(world, "PerfectText", canvasObject);
    // Hidden at the start, so its becoming active can be taken as a sign that a popup was shown.
    popups->PerfectText->SetActive(false);

    // --- Projectiles ---
    engine::GameObject* poolObject = world.CreateObject("BulletPool");
    pool = poolObject->AddComponent<BulletPool>();
    pool->playerBulletTemplate.ptr = Keep(std::make_unique<engine::FunctionTemplate>(
        "PlayerBullet", [](engine::World& w, engine::Transform* p) { return BuildProjectile(w, p, false); }));
    pool->aiBulletTemplate.ptr = Keep(std::make_unique<engine::FunctionTemplate>(
        "AiBullet", [](engine::World& w, engine::Transform* p) { return BuildProjectile(w, p, true); }));
    pool->playerAmountToPool = 20;
    pool->aiAmountToPool = 40;

    // --- Ground ---
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->SetLayer(kWalkingLayer);
    // The box is 2 units high and centred at -1, so its upper face lies exactly at y = 0. A target
    // placed at y = 0 is centred on that surface and sinks halfway into it.
    ground->transform().SetPosition({0, -1, 0});
    Box(ground, {2000, 2, 2000}, false);

    // --- The airship ---
    engine::GameObject* ship = world.CreateObject("Airship");
    ship->SetTag("cube");
    ship->transform().SetPosition(airshipAt);
    Box(ship, {2, 2, 2}, false);
    auto* body = ship->AddComponent<engine::Rigidbody>();
    // Without this the ship would fall from the height the test chose.
    body->useGravity = false;
    airship = ship->AddComponent<PlayerController>();
    airship->Rb = body;
    airship->controlType = VariablesExtensions::ControlType::Joystick;
    airship->playerInput = ship->AddComponent<engine::input::PlayerInput>();
    // A bit mask, not a layer index, hence the shift. Assigning the index itself would select
    // other layers.
    airship->walkingLayers = 1 << kWalkingLayer;
    airship->playerGroundSight = &Child(world, "GroundSight", ship)->transform();
    airship->characterHolder = &Child(world, "Character", ship)->transform();
    airship->lookAt = &Child(world, "LookAt", ship)->transform();
    airship->health = 100;
    engine::GameObject* variant = Child(world, "Variant1", &airship->characterHolder->gameObject());
    auto* model = variant->AddComponent<AirshipController>();
    // The ship's box ends 1 unit below its centre and a bomb has a radius of 0.5, so a bomb
    // released 2.5 below starts with a gap of 1 unit to the hull.
    model->bombHolder = &Child(world, "BombHolder", variant, {0, -2.5f, 0})->transform();
    model->bomb.ptr =
        Keep(std::make_unique<engine::FunctionTemplate>("Bomb", [](engine::World& w, engine::Transform* p) {
            engine::GameObject* b = w.CreateObject("Bomb", p);
            // This layer is the one the constructor excludes from collisions with the sensor
            // layer. On another layer a bomb could be reported by the sight or a blast zone it
            // falls through.
            b->SetLayer(kBombLayer);
            auto* sphere = b->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.5f;
            sphere->isTrigger = true;
            b->AddComponent<engine::Rigidbody>();
            b->AddComponent<engine::MeshRenderer>();
            b->AddComponent<BombController>();
            return b;
        }));
    airship->airShips.push_back(AirShips{model, 250, 25});
    // Both bomb kinds share one template, so they differ in what the game does with them and not
    // in shape or collider.
    airship->bigBomb = model->bomb;

    // Stretches the sight from just below the ground to just above the ship. At a height of 20 the
    // centre lies 10 below the ship and the box is 24 high, so it spans y = -2 to 22. It follows
    // the ship as its child and reaches 6 units to each side.
    engine::GameObject* sight = Child(world, "AimTarget", ship, {0, -airshipAt.y / 2, 0});
    sight->SetLayer(kSensorLayer);
    Box(sight, {12, airshipAt.y + 4, 12}, true);
    aim = sight->AddComponent<AimTarget>();
    aim->playerController = airship;

    // --- The level layout's root ---
    front = world.CreateObject("Level")->AddComponent<RoadBase>();
}

// The folder setting is global and would otherwise keep naming this battle's folder for the tests
// that follow.
Battle::~Battle() {
    engine::platform::SetDataFolder({});
}

// The name repeats the saveName set in the constructor, so the two have to change together.
std::filesystem::path Battle::SaveFile() const {
    return folder.path() / "Battle.save";
}

// The part common to every kind of target: the tag, a solid box and a place under the level root.
// `at` is a world position, unlike the offsets given to Child.
engine::GameObject* Battle::TargetObject(const std::string& name, vec3 at, vec3 size) {
    engine::GameObject* o = world.CreateObject(name, &front->transform());
    o->SetTag("Target");
    o->transform().SetPosition(at);
    Box(o, size, false);
    return o;
}

// Builds sides, slots and turret variants from the inside out. Each side is filled before it is
// moved into the bunker's list, because the local copy is not usable afterwards.
BunkerController* Battle::AddBunker(vec3 at, float health, int garrison, int slotsPerSide, int sides) {
    engine::CreationScope scope(world);
    engine::GameObject* o = TargetObject("Bunker", at, {4, 3, 4});
    auto* bunker = o->AddComponent<BunkerController>();
    bunker->health = health;
    bunker->original = Child(world, "Original", o);
    bunker->_meshRenderer = bunker->original->AddComponent<engine::MeshRenderer>();
    bunker->destored = Child(world, "Destroyed", o);
    bunker->destored->SetActive(false);
    for (int s = 0; s < sides; ++s) {
        TurretCollectionClass side;
        // A single side sits in the middle. With two, the first goes to x = -2 and the second to
        // 2, and any further side would also land on 2.
        float x = sides == 1 ? 0.0f : (s == 0 ? -2.0f : 2.0f);
        side.center = &Child(world, "Side", o, {x, 0, 0})->transform();
        for (int i = 0; i < slotsPerSide; ++i) {
            engine::GameObject* slotObject = Child(world, "Slot", &side.center->gameObject(), {0, 1, 0});
            auto* slot = slotObject->AddComponent<TurretController>();
            // Every slot gets two turret variants of the same shape, each with one muzzle 1 unit
            // in front of its barrel.
            for (int v = 0; v < 2; ++v) {
                TurretClass variant;
                variant.turretBarrel = &Child(world, "Barrel", slotObject)->transform();
                variant.aimSight = &Child(world, "Sight", &variant.turretBarrel->gameObject())->transform();
                variant.aimBarrels.push_back(
                    &Child(world, "Muzzle", &variant.turretBarrel->gameObject(), {0, 0, 1})->transform());
                slot->turretClasses.push_back(std::move(variant));
            }
            side.slotControllers.push_back(slot);
        }
        bunker->turretCollectionClass.push_back(std::move(side));
    }
    // Creates default entries, so the garrison is a number of places and no soldier objects are
    // built. It must not be negative, as the cast would turn -1 into an enormous size.
    bunker->soldierControllers.resize(static_cast<size_t>(garrison));
    return bunker;
}

// Health is assigned while the scope is open, and the wreck starts hidden beside the visible
// original, so that a test can tell the two states apart.
BuidlingController* Battle::AddBuilding(vec3 at, int32_t health) {
    engine::CreationScope scope(world);
    engine::GameObject* o = TargetObject("Building", at, {5, 5, 5});
    auto* building = o->AddComponent<BuidlingController>();
    building->Health = health;
    building->original = Child(world, "Original", o);
    building->_meshRenderer = building->original->AddComponent<engine::MeshRenderer>();
    building->destored = Child(world, "Destroyed", o);
    building->destored->SetActive(false);
    return building;
}

TargetController* Battle::AddUnit(vec3 at, TargetType type, UnitType unitType, int muzzles) {
    engine::CreationScope scope(world);
    engine::GameObject* o = TargetObject("Unit", at, {1, 1, 1});
    auto* unit = o->AddComponent<TargetController>();
    unit->targetType = type;
    unit->unitType = unitType;
    unit->original = Child(world, "Original", o);
    unit->destored = Child(world, "Destroyed", o);
    unit->destored->SetActive(false);
    unit->_animation = o->AddComponent<engine::Animator>();
    unit->turretClass.turretBarrel = &Child(world, "Barrel", o, {0, 1, 0})->transform();
    unit->turretClass.aimSight =
        &Child(world, "Sight", &unit->turretClass.turretBarrel->gameObject())->transform();
    // Muzzles stand in a row 0.2 apart: three of them are at x = 0, 0.2 and 0.4. With zero the
    // list stays empty and the unit has no barrel to fire from.
    for (int i = 0; i < muzzles; ++i)
        unit->turretClass.aimBarrels.push_back(
            &Child(world, "Muzzle", &unit->turretClass.turretBarrel->gameObject(), {0.2f * i, 0, 1})
                 ->transform());
    auto* follower = o->AddComponent<PathFollower>();
    // Switched off so that a unit stays where the test put it. A test that needs movement has to
    // enable the follower itself.
    follower->enabled(false);
    unit->pathFollower = follower;
    return unit;
}

// The tank has two boxes: a solid one that can be hit, and a trigger child that collects what
// stands in the blast. `blastSize` is the full extent, so 30 reaches 15 units from the centre.
GasTank* Battle::AddGasTank(vec3 at, float health, vec3 blastSize) {
    engine::CreationScope scope(world);
    engine::GameObject* o = TargetObject("GasTank", at, {2, 2, 2});
    auto* tank = o->AddComponent<GasTank>();
    tank->health = health;
    tank->original = Child(world, "Original", o);
    tank->destored = Child(world, "Destroyed", o);
    tank->destored->SetActive(false);
    engine::GameObject* zone = Child(world, "BlastZone", o);
    // The sensor layer keeps falling bombs from touching the zone, so they pass through it to the
    // solid box.
    zone->SetLayer(kSensorLayer);
    Box(zone, blastSize, true);
    tank->detector = zone->AddComponent<Detector>();
    // The detector and its tank point to each other, and both links are needed: the tank reads the
    // target list through one, and the detector knows its owner through the other.
    tank->detector->gasTank = tank;
    return tank;
}

} // namespace test
