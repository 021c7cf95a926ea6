#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/internal/ObjectPool.h"
#include "engine/core/internal/RootSteps.h"
#include "engine/core/internal/Scratch.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
std::atomic<uint64_t> gRootSteps{0};
} // namespace

namespace internal {
uint64_t RootSteps() {
    return gRootSteps.load(std::memory_order_relaxed);
}
} // namespace internal

// Worlds nest: a new one becomes current and remembers the one before, which the destructor puts
// back, so they must be destroyed in reverse order of construction.
World::World() : previous_(gCurrent) {
    gCurrent = this;
    // Capacity for a level's scene and a battle's bursts of destroys, reserved before play starts.
    roots_.reserve(1024);
    destroyQueue_.reserve(256);
    componentDestroyQueue_.reserve(256);
    delayedDestroys_.reserve(256);
    for (HookList& list : lists_) list.items.reserve(1024);
}

World::~World() {
    // Tear down in reverse scene order: every object gets its OnDisable and OnDestroy. The last root
    // goes first, so unlisting each one is a single step and a world of any size comes down in
    // linear time.
    while (!roots_.empty()) DestroyNow(roots_.back());
    // Comes after the objects, because DestroyNow still uses the scheduler; this world also stays
    // current until their last hooks have run.
    scheduler_.Clear();
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "no current World");
    return *gCurrent;
}
bool World::HasCurrent() {
    return gCurrent != nullptr;
}
World* World::SwapCurrent(World* world) {
    World* previous = gCurrent;
    gCurrent = world;
    return previous;
}

void World::AddSystem(FramePhase phase, FrameSystem* system) {
    systems_[static_cast<int>(phase)].push_back(system);
}

void World::RemoveSystem(FrameSystem* system) {
    for (auto& list : systems_) list.erase(std::remove(list.begin(), list.end(), system), list.end());
}

// --- Objects --------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto* object = new GameObject(*this, std::move(name));
    ++objectCount_;
    // Listed as a root even when a parent is given; SetParent then moves it, keeping its local
    // values.
    roots_.push_back(object);
    if (parent) object->transform_.SetParent(parent, false);
    return object;
}

void World::ReserveLists(GameObject* object, size_t components, size_t children) {
    object->components_.reserve(components);
    object->transform_.children_.reserve(children);
}

void World::AddRoot(GameObject* object) {
    roots_.push_back(object);
}

void World::RemoveRoot(GameObject* object) {
    // From the back: teardowns and the pooled objects of a battle leave from the newest end.
    auto it = std::find(roots_.rbegin(), roots_.rend(), object);
    gRootSteps.fetch_add(static_cast<uint64_t>(it - roots_.rbegin()) + 1, std::memory_order_relaxed);
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

GameObject* World::Instantiate(const Template& tmpl, Transform* parent) {
    BeginCreation();
    GameObject* root = tmpl.Build(*this, parent);
    EndCreation();
    return root;
}

GameObject* World::Instantiate(const Template& tmpl, vec3 position, quat rotation, Transform* parent) {
    BeginCreation();
    GameObject* root = tmpl.Build(*this, parent);
    // Set before the scope closes, so that OnCreate and OnEnable of the components waiting in it
    // see the final pose.
    if (root) root->transform().SetPositionAndRotation(position, rotation);
    EndCreation();
    return root;
}

void World::BeginCreation() {
    // Closing a scope keeps its stack entry for reuse, so one is added only when nesting goes
    // deeper than before.
    if (creationDepth_ == static_cast<int>(creationStack_.size())) creationStack_.emplace_back();
    ++creationDepth_;
}

void World::EndCreation() {
    assert(creationDepth_ > 0);
    // Take this scope's components out first: creating them may open scopes of its own.
    Scratch<Component*> created;
    created->swap(creationStack_[static_cast<size_t>(creationDepth_ - 1)]);
    --creationDepth_;
    // Refs, because one component's hook may destroy another that is still waiting its turn here.
    Scratch<Ref<Component>> refs;
    refs->assign(created->begin(), created->end());
    // Cleared for the whole batch before the first hook runs: the batch has left creationStack_,
    // so a destroy has no entry to blank there. Null entries are components destroyed while they
    // waited.
    for (Component* c : *created)
        if (c) c->inCreationScope_ = false;
    for (auto& r : *refs)
        if (Component* c = r.Get()) Awaken(c);
}

void World::Attach(GameObject* object, Component* c, uint32_t hooks) {
    c->owner_ = object;
    c->hooks_ = hooks;
    object->components_.push_back(c);
    if (creationDepth_ > 0) {
        // The flag keeps PropagateActivation from awakening the component before its scope closes.
        c->inCreationScope_ = true;
        creationStack_[static_cast<size_t>(creationDepth_ - 1)].push_back(c);
    } else {
        Awaken(c);
    }
}

// On an inactive object this does nothing, so OnCreate waits until activation calls here again. A
// disabled component on an active object does get OnCreate, but RefreshLive then withholds
// OnEnable.
void World::Awaken(Component* c) {
    if (c->destroying_ || !c->owner_->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->OnCreate();
    }
    RefreshLive(c);
}

size_t World::LiveWithHook(uint32_t hookBit) const {
    // Turns a single flag into its index: 0b1000 reads slot 3. Zero is answered apart, since
    // countr_zero would give 32, one past the array.
    return hookBit ? liveHooks_[std::countr_zero(hookBit)] : 0;
}

// Brings live_ into line with the conditions below and returns early when they already agree, so
// it can be called after any change to one of them.
void World::RefreshLive(Component* c) {
    bool shouldLive = c->awoken_ && c->enabled_ && !c->destroying_ && c->owner_->activeInHierarchy_;
    if (shouldLive == c->live_) return;
    ++liveChanges_;
    // Each step clears the lowest set bit: 0b1010 counts slot 1, then slot 3, then stops.
    for (uint32_t hooks = c->hooks_; hooks; hooks &= hooks - 1) {
        size_t& count = liveHooks_[std::countr_zero(hooks)];
        count = shouldLive ? count + 1 : count - 1;
    }
    if (shouldLive) {
        c->live_ = true;
        c->OnEnable();
        if (!c->live_) return; // switched off again inside OnEnable
        // A component that has started before rejoins its lists at once; a new one waits for
        // FlushStarts. The pending flag stops a second entry when it is switched off and on before
        // the flush.
        if (c->started_)
            AddToLists(c);
        else if (!c->pendingStart_) {
            c->pendingStart_ = true;
            // Remembered so that destruction can blank this entry without a search.
            c->pendingIndex_ = static_cast<uint32_t>(pendingStart_.size());
            pendingStart_.push_back(c);
        }
    } else {
        // Dropped before OnDisable, so the hook sees the component already off and out of the
        // lists.
        c->live_ = false;
        RemoveFromLists(c);
        c->OnDisable();
    }
}

void World::FlushStarts() {
    // Starting may make more components live; they are started in the same flush.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        // Indexed afresh each time, because OnStart may append to the vector and move its storage.
        Component* c = pendingStart_[i];
        if (!c) continue;
        c->pendingStart_ = false;
        pendingStart_[i] = nullptr;
        // One switched off while waiting loses its place here; with the pending flag cleared,
        // RefreshLive queues it again when it next goes live.
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->OnStart();
        if (c->live_) AddToLists(c);
    }
    // Emptied only after the loop, so the stored pendingIndex_ values stay right throughout.
    pendingStart_.clear();
}

void World::OnActivationChanged(GameObject* object) {
    Transform* parent = object->transform_.parent();
    PropagateActivation(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::PropagateActivation(GameObject* object, bool parentActive) {
    bool active = parentActive && object->activeSelf_;
    bool changed = active != object->activeInHierarchy_;
    object->activeInHierarchy_ = active;
    // Borrowed lists, so that showing and hiding pooled objects allocates nothing.
    if (changed) {
        // Copy: hooks may add components to this object.
        Scratch<Ref<Component>> components;
        components->assign(object->components_.begin(), object->components_.end());
        for (auto& r : *components) {
            Component* c = r.Get();
            if (!c) continue;
            if (active) {
                // A component still in a creation scope is left to EndCreation, which will find
                // the object active.
                if (!c->inCreationScope_) Awaken(c);
            } else {
                RefreshLive(c);
                // RefreshLive does not stop routines, so deactivating the object has to do it
                // here.
                scheduler_.StopAllOf(c);
            }
        }
    }
    // Copy: a hook may re-parent children.
    Scratch<Transform*> children;
    children->assign(object->transform_.children().begin(), object->transform_.children().end());
    // Children are visited even when this object did not change; those whose state stays the same
    // run no hooks.
    for (Transform* child : *children) PropagateActivation(&child->gameObject(), active);
}

// --- Hook lists -----------------------------------------------------------------------------------

void World::AddToLists(Component* c) {
    // The position here is also the index into lists_ and listSlot_, so the order must match
    // Component::HookList.
    static constexpr uint32_t bits[Component::kListCount] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate,
                                                             kHookDrawGui};
    for (int l = 0; l < Component::kListCount; ++l) {
        if (!(c->hooks_ & bits[l]) || c->listSlot_[l] >= 0) continue;
        auto& list = lists_[l];
        c->listSlot_[l] = static_cast<int32_t>(list.items.size());
        list.items.push_back(c);
    }
}

void World::RemoveFromLists(Component* c) {
    for (int l = 0; l < Component::kListCount; ++l) {
        int32_t slot = c->listSlot_[l];
        if (slot < 0) continue;
        auto& list = lists_[l];
        // Leaves a hole instead of shifting, so the other slots and any pass under way keep their
        // indices.
        list.items[static_cast<size_t>(slot)] = nullptr;
        ++list.holes;
        c->listSlot_[l] = -1;
        // Compacts only once more than half the entries are holes: with 10 items, 5 holes stay and
        // the sixth triggers it.
        if (list.iterating == 0 && list.holes * 2 > list.items.size())
            CompactList(static_cast<Component::HookList>(l));
    }
}

void World::CompactList(Component::HookList l) {
    auto& list = lists_[l];
    if (list.iterating > 0 || list.holes == 0) return;
    size_t out = 0;
    // Keeps the order and rewrites each slot: A, null, B becomes A, B, and B's slot goes from 2 to
    // 1.
    for (Component* c : list.items) {
        if (!c) continue;
        c->listSlot_[l] = static_cast<int32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

// --- Destruction ----------------------------------------------------------------------------------

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        // destroyRequested_ stays unset here, so a later call without delay can still destroy the
        // object sooner.
        delayedDestroys_.push_back({clock_.time + delaySeconds, Ref<GameObject>(object)});
        return;
    }
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(object);
}

template <class Visit> void World::Walk(GameObject* object, Visit&& visit) {
    visit(object);
    for (Transform* child : object->transform_.children()) Walk(&child->gameObject(), visit);
}

void World::DestroyNow(GameObject* object) {
    // Leave the live set first (OnDisable), then OnDestroy, then free, children before parents.
    Scratch<GameObject*> treeList;
    std::vector<GameObject*>& tree = *treeList;
    Walk(object, [&](GameObject* o) { tree.push_back(o); });
    for (GameObject* o : tree)
        for (Component* c : o->components_) {
            // Set first, so that RefreshLive works out "not live" and Awaken refuses the component
            // from here on.
            c->destroying_ = true;
            RefreshLive(c);
            scheduler_.StopAllOf(c);
        }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        for (Component* c : (*it)->components_)
            if (c->awoken_) {
                // OnDestroy goes only to components that had OnCreate; clearing the flag first
                // keeps it from running twice.
                c->awoken_ = false;
                c->OnDestroy();
                scheduler_.StopAllOf(c); // in case OnDestroy started one
            }
    // Unlinked after the hooks, so OnDestroy still finds the object in its place in the tree.
    object->transform_.DetachFromParent();
    if (!object->transform_.parent()) RemoveRoot(object);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (Component* c : o->components_) {
            // Blanked, not erased: FlushStarts may be partway through the list, and other
            // components hold indices into it.
            if (c->pendingStart_) pendingStart_[c->pendingIndex_] = nullptr;
            if (c->inCreationScope_)
                for (auto& q : creationStack_)
                    std::replace(q.begin(), q.end(), c, static_cast<Component*>(nullptr));
            delete c;
        }
        --objectCount_;
        delete o;
    }
}

// Follows the same order as DestroyNow for one component, while its object lives on.
void World::DestroyComponentNow(Component* c) {
    GameObject* o = c->owner_;
    c->destroying_ = true;
    RefreshLive(c);
    scheduler_.StopAllOf(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
        scheduler_.StopAllOf(c);
    }
    if (c->pendingStart_) pendingStart_[c->pendingIndex_] = nullptr;
    if (c->inCreationScope_)
        for (auto& q : creationStack_) std::replace(q.begin(), q.end(), c, static_cast<Component*>(nullptr));
    auto& list = o->components_;
    list.erase(std::find(list.begin(), list.end(), c));
    delete c;
}

void World::RunEndOfFrameDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        // The small margin forgives rounding: a destroy due at 2.0 runs when the clock reads
        // 1.9999995.
        if (clock_.time + 1e-6 >= delayedDestroys_[i].time) {
            Destroy(delayedDestroys_[i].object.Get());
            // The last entry fills the gap, so i stays put to look at it next.
            delayedDestroys_[i] = std::move(delayedDestroys_.back());
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Destroy hooks may queue more destroys; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapped with borrowed lists, so both keep their capacity for the next frame.
        Scratch<Ref<Component>> components;
        components->swap(componentDestroyQueue_);
        for (auto& r : *components)
            if (Component* c = r.Get(); c && !c->destroying_) DestroyComponentNow(c);
        Scratch<Ref<GameObject>> objects;
        objects->swap(destroyQueue_);
        for (auto& r : *objects)
            if (GameObject* o = r.Get()) DestroyNow(o);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // LoadSceneNow checks the persistent flag on roots only, so a child must become a root to
    // survive.
    if (object->transform_.parent()) object->transform_.SetParent(nullptr, true);
    object->persistent_ = true;
}

GameObject* World::Find(std::string_view path) const {
    // "A/B/C" splits into head "A" and rest "B/C"; without a slash the head is the whole path. If
    // several roots share the name, the search goes on until one contains the rest.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// --- Scenes ---------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

void World::LoadScene(std::string name) {
    // A second request before the first is carried out replaces it.
    pendingScene_ = std::move(name);
    sceneRequested_ = true;
}

void World::LoadSceneNow(std::string name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log::Error("no scene named '{}'", name);
        return;
    }
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (!root->persistent_) doomed.push_back(root);
    // Newest first, as the world itself comes down: each unlisting then looks only past the
    // objects kept for the next scene.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DestroyNow(*it);
    destroyQueue_.clear();
    activeScene_ = name;
    ++sceneLoads_;
    clock_.sceneLoadTime = clock_.time;
    SceneBuilder builder = it->second; // a builder may register scenes
    BeginCreation();
    builder(*this);
    EndCreation();
}

// --- Application events ---------------------------------------------------------------------------

void World::SendAppPause(bool paused) {
    // Gathered before any call, as a handler may change the tree; the Refs skip components
    // destroyed by an earlier handler.
    std::vector<Ref<Component>> targets;
    for (GameObject* root : roots_)
        Walk(root, [&](GameObject* o) {
            for (Component* c : o->components_)
                if (c->live_ && (c->hooks_ & kHookAppPause)) targets.emplace_back(c);
        });
    for (auto& r : targets)
        if (Component* c = r.Get()) c->OnAppPause(paused);
}

void World::SendAppQuit() {
    std::vector<Ref<Component>> targets;
    for (GameObject* root : roots_)
        Walk(root, [&](GameObject* o) {
            for (Component* c : o->components_)
                if (c->live_ && (c->hooks_ & kHookAppQuit)) targets.emplace_back(c);
        });
    for (auto& r : targets)
        if (Component* c = r.Get()) c->OnAppQuit();
}

// --- Free helpers ---------------------------------------------------------------------------------

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    return World::Current().Instantiate(tmpl, parent);
}
GameObject* Instantiate(const Template& tmpl, vec3 position, quat rotation, Transform* parent) {
    return World::Current().Instantiate(tmpl, position, rotation, parent);
}
void Destroy(GameObject* object, float delaySeconds) {
    World::Current().Destroy(object, delaySeconds);
}
void Destroy(Component* component) {
    World::Current().Destroy(component);
}

void World::ReserveStorage(double share) {
    pool::Reserve(share);
}

} // namespace engine
