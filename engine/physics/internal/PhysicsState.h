#pragma once
// What a Physics service keeps: the colliders by slot, packed for the trigger pass, the kept pairs,
// the broadphase and segment grids, and the Bullet side. Internal to engine/physics; the rest of
// the engine and the game see only Physics.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/internal/BroadphaseGrid.h"
#include "engine/physics/internal/SegmentGrid.h"

namespace engine {

class BulletBridge;

class PhysicsState {
public:
    PhysicsState(Physics& owner, World& world);
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;

    // --- What Physics offers (see Physics.h) ------------------------------------------------------
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                      bool hitTriggers);
    std::optional<RaycastHit> SegmentCast(vec3 from, vec3 motion, uint32_t layerMask);
    void SyncTransforms() { RefreshShapes(); }
    void SetTriggerCellSize(float metres);
    void Step();

    // What the look at every collider reads each step, and what a pair test reads of either side,
    // packed one collider to a cache line: which object and body, its layer, whether it is a
    // trigger, and the change stamp and authored size its volume was taken at.
    struct alignas(64) Hot {
        Collider* collider = nullptr; // nullptr: a free slot
        const Transform* transform = nullptr;
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        vec3 localCenter{0, 0, 0};
        vec3 localSize{0, 0, 0};
        uint32_t stamp = 0;
        int16_t layer = -1;
        uint8_t kind = 0; // a ColliderKind
        bool trigger : 1 = false;
        bool shapeValid : 1 = false;
        bool finite : 1 = false;       // the volume is all numbers; one that is not meets nothing
        bool sharesObject : 1 = false; // another collider is, or was, on the same object
    };
    static_assert(sizeof(Hot) == 64, "one cache line a collider");
    // A collider's volume in world space as last taken, and what the exact test of a pair reads of
    // either side, one cache line to a collider: a crowd's pairs come in no order of slots, so each
    // side costs a load from memory, and one line is all it takes. The volume without its bounds
    // (kept beside it: the grid has tested those), the layer, and whether the quick answer to "may
    // these two report" needs the closer look: two colliders of one object or of one body never report.
    struct alignas(64) PairSide {
        vec3 center{0, 0, 0};
        vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        vec3 half{0, 0, 0};
        uint8_t kind = 0; // a WorldShape::Kind
        uint8_t layer = 0;
        bool careful = false; // on a body or sharing its object: PairMayReport decides
    };
    static_assert(sizeof(PairSide) == 64, "one cache line a side");
    struct VolumeBounds {
        vec3 min{0, 0, 0};
        vec3 max{0, 0, 0};
    };
    enum ColliderKind : uint8_t { kBox, kSphere, kOther };
    struct Proxy {
        uint32_t version = 0;      // bumped whenever the volume changes
        bool bulletQueued = false; // in bulletDirty_: Bullet has an older pose
        int32_t nextFree = -1;
        Collider* collider = nullptr; // as in Hot, for Bullet's side
    };
    struct PairState {
        uint32_t a, b;          // proxy slots, a < b
        bool announced = false; // OnTriggerEnter was sent
        bool gone = false;      // left while events were being sent; skipped and dropped after
        uint64_t Key() const { return (uint64_t(a) << 32) | b; }
    };
    // Whether a collider's objects listen for OnTriggerStay, as of the world's liveChanges().
    struct StayCache {
        uint64_t epoch = 0;
        bool wants = false;
    };
    enum class Event { Enter, Stay, Exit };

    // --- Registration (from the components) -------------------------------------------------------
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void RefreshAttachments(const Transform& under);
    void Adopt(GameObject* object);

    // --- Change tracking --------------------------------------------------------------------------
    // Takes the collider's volume afresh when its object moved or its size was edited, and notes
    // the collider for the trigger pass, the segment grid and Bullet when anything they read changed.
    void Refresh(uint32_t slot);
    void RefreshAll();
    void Prefetch(uint32_t slot) const;
    void PrefetchPairSide(uint32_t slot) const;
    void MarkMoved(uint32_t slot);
    void MarkAllMoved(); // the cell size or the layer matrix changed: every pair is tested again

    // --- Query state ------------------------------------------------------------------------------
    // Poses are taken once per frame and step (or when asked); Bullet and the segment grid catch up
    // only when a query needs them, and only for the colliders that moved.
    void RefreshShapes();
    void PrepareQueries();
    // Brings Bullet up to date for the queued colliders `needed` accepts; the rest stay queued.
    template <class Needed> void FlushBullet(Needed&& needed);
    void UpdateSegmentGrid();

    // --- Step -------------------------------------------------------------------------------------
    void SimulateBodies();
    void FindOverlaps();
    void PlaceInGrid(uint32_t slot);
    void MergePairs(bool everyPairTested, bool& cut);
    size_t PairStorage() const;
    void SendEvents();
    void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Event event);
    void DeliverToObject(GameObject& object, const Ref<Collider>& self, const Ref<Collider>& other,
                         Event event);
    Rigidbody* FindBody(const Collider& c) const;
    bool PairMayReport(const Hot& a, const Hot& b) const;
    bool SidesMayReport(uint32_t a, uint32_t b) const;
    bool SidesOverlap(uint32_t a, uint32_t b) const;
    void WriteSide(uint32_t slot); // the layer and the closer look, from the hot line
    void KeepVolume(uint32_t slot, const WorldShape& shape);
    WorldShape VolumeOf(uint32_t slot) const; // as last taken
    static bool Listens(const GameObject& object, uint32_t hook);
    bool WantsStay(uint32_t slot);
    int LayerOf(const Collider& c) const;

    Physics& owner_;
    World& world_;
    uint32_t layerMatrix_[32];
    std::vector<Hot> hot_;                   // by slot
    std::vector<Proxy> proxies_;             // by slot
    std::vector<PairSide> sides_;            // by slot
    std::vector<VolumeBounds> volumeBounds_; // by slot
    std::vector<uint32_t> pairCount_;        // by slot: overlapping pairs each collider is in
    int32_t freeProxy_ = -1;
    size_t colliderCount_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<int32_t> freeBodies_;

    // The trigger pass: only colliders that moved since the last step look for partners in the kept
    // grid, and the pairs of two still colliders carry over. When most of them moved, testing every
    // pair of the grid at once is cheaper.
    BroadphaseGrid grid_;
    bool testingAll_ = true;                                // the last step tested every pair
    std::vector<std::pair<uint32_t, uint32_t>> candidates_; // pairs of overlapping bounds, to test
    // By slot: whether a collider's pairs must be tested again this step.
    enum PairDirty : uint8_t { kClean, kListed, kListedAndPlaced, kHandling };
    std::vector<uint8_t> pairDirty_; // by slot: a PairDirty; listed means in moved_
    std::vector<uint32_t> moved_;
    std::vector<uint64_t> overlapping_; // pairs with a moved side that overlap now, sorted
    std::vector<uint64_t> sortScratch_;
    std::vector<PairState> pairs_; // sorted by key
    std::vector<PairState> nextPairs_;
    std::vector<PairState> leaving_; // pairs that stopped overlapping this step
    std::vector<uint32_t> entering_; // where in pairs_ the pairs that started this step are
    std::vector<StayCache> stay_;    // by slot
    size_t pairLimit_ = size_t(1) << 22;
    int64_t stepsOverPairLimit_ = 0;
    bool overPairLimit_ = false; // this step's pairs were cut at the limit
    bool sending_ = false;
    bool goneWhileSending_ = false;

    int64_t stepCount_ = 0;
    int64_t shapesFrame_ = -1; // when every proxy's shape was last taken
    int64_t shapesStep_ = -1;
    bool bodiesOnlySince_ = false;       // every volume was taken this step before the simulation ran
    std::vector<uint32_t> fresh_;        // slots added since the shapes were last taken
    std::vector<uint32_t> bulletDirty_;  // slots whose pose Bullet has not seen yet
    std::vector<uint8_t> segmentDirty_;  // by slot: listed in segmentMoved_
    std::vector<uint32_t> segmentMoved_; // slots the segment grid has an older volume of
    bool segmentsAll_ = true;            // the segment grid must take every collider afresh
    SegmentGrid segments_;
    std::unique_ptr<BulletBridge> bullet_;
};

} // namespace engine
