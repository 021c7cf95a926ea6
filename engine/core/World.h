#pragma once
// The world: every scene object, the frame loop, time, timed routines and scene loading.
//
// One world is current at a time (`World::Current()`); components reach time, randomness and the
// other services through it. Engine services (physics, interface, animation, drawing) plug into the
// frame loop as FrameSystems at named phases; the order of the phases is written down once, above
// World::RunFrame in Frame.cpp.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {

// --- Frame systems --------------------------------------------------------------------------------
enum class FramePhase {
    Input,        // platform events become keys, fingers and pointers
    FixedStep,    // once per physics step, after every OnFixedUpdate: simulation and trigger events
    BeforeUpdate, // interface pointer events: presses, drags, clicks
    AfterUpdate,  // value animations, particles and their collisions, clip animations
    Render,       // the 3D scene and the interface; immediate-mode passes follow
    Count
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunPhase(FramePhase phase, World& world) = 0;
};

// --- World ----------------------------------------------------------------------------------------
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    static World& Current();
    static bool HasCurrent();
    static World* SwapCurrent(World* world); // makes `world` current; returns the previous one

    // --- Services ---------------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    // The stream of looks (smoke, sparks, confetti): never read by anything that steers the game.
    Random& effectsRandom() { return effectsRandom_; }
    Keyboard& keyboard() { return keyboard_; }
    Scheduler& scheduler() { return scheduler_; }
    void AddSystem(FramePhase phase, FrameSystem* system); // not owned; runs in order of adding
    void RemoveSystem(FrameSystem* system);

    // --- Frame ------------------------------------------------------------------------------------
    // Runs one frame of `dt` real seconds (see Frame.cpp for the order).
    void RunFrame(float dt);
    // Sends the application pause / resume and quit notifications to every live component.
    void SendAppPause(bool paused);
    void SendAppQuit();

    // --- Objects ----------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Reserves a new object's component and child lists for what its template is about to give it.
    void ReserveLists(GameObject* object, size_t components, size_t children);
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, vec3 position, quat rotation, Transform* parent = nullptr);
    void Destroy(GameObject* object, float delaySeconds = 0); // at the end of the frame (or later)
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object); // survives scene loads; moved to the scene root
    // Takes memory now for `share` times the objects, components and lists of each size in use (1.0
    // doubles it): called once a level is laid out, so that the battle's busiest moment finds the
    // memory of its blasts and shots waiting instead of reaching the heap mid-fight.
    static void ReserveStorage(double share);
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const; // "Root/Child" from a root object's name
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t objectCount() const { return objectCount_; }
    // Moves on whenever a component starts or stops being live (isActiveAndEnabled), so that a
    // service can remember who listens for a hook until it moves again.
    uint64_t liveChanges() const { return liveChanges_; }
    // How many live components override hook `hookBit` (one of the kHook flags), so that a service
    // can skip calls nobody is there to hear.
    size_t LiveWithHook(uint32_t hookBit) const;

    // --- Scenes -----------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    void LoadScene(std::string name);    // at the end of this frame
    void LoadSceneNow(std::string name); // at once; for start-up and tests
    void ReloadActiveScene() { LoadScene(activeScene_); }
    const std::string& activeSceneName() const { return activeScene_; }
    // Scenes loaded so far: moves on with every load, so a service can tell a new scene's first frame.
    uint64_t sceneLoads() const { return sceneLoads_; }

    // --- Creation scopes --------------------------------------------------------------------------
    // Components added inside a scope are created (OnCreate, OnEnable) when the outermost scope of
    // the current build closes, after their fields were set. Instantiate opens one of its own.
    void BeginCreation();
    void EndCreation();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
        int iterating = 0;
    };
    template <class Fn> void ForEachLive(Component::HookList list, Fn&& fn);
    void CompactList(Component::HookList list);
    void AddToLists(Component* c);
    void RemoveFromLists(Component* c);

    void Attach(GameObject* object, Component* component, uint32_t hooks);
    void Awaken(Component* c);
    void RefreshLive(Component* c);
    void FlushStarts();
    void OnActivationChanged(GameObject* object);
    void PropagateActivation(GameObject* object, bool parentActive);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void RunEndOfFrameDestroys();
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    template <class Visit> static void Walk(GameObject* object, Visit&& visit);

    Clock clock_;
    Random random_;
    Random effectsRandom_{0xeffec75};
    Keyboard keyboard_;
    Scheduler scheduler_;
    std::vector<FrameSystem*> systems_[static_cast<int>(FramePhase::Count)];

    std::vector<GameObject*> roots_;
    size_t objectCount_ = 0;
    uint64_t liveChanges_ = 0;
    size_t liveHooks_[32] = {}; // by hook bit
    HookList lists_[Component::kListCount];
    std::vector<Component*> pendingStart_;
    std::vector<std::vector<Component*>> creationStack_;
    int creationDepth_ = 0;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        double time;
        Ref<GameObject> object;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    uint64_t sceneLoads_ = 0;
    std::string pendingScene_;
    bool sceneRequested_ = false;

    World* previous_ = nullptr;
};

// --- Free helpers on the current world -------------------------------------------------------------
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tmpl, vec3 position, quat rotation, Transform* parent = nullptr);
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);

// A creation scope on the current world, for code that builds objects and then sets their fields.
class CreationScope {
public:
    explicit CreationScope(World& w = World::Current()) : world_(w) { world_.BeginCreation(); }
    ~CreationScope() { world_.EndCreation(); }
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    World& world_;
};

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

} // namespace engine
