#pragma once
// Trigger detection for one World: obtain it with World::GetSystem<PhysicsWorld>().
//
// Who reports: a pair of colliders reports when at least one of them is a trigger and
// at least one is a mover. A mover is a CharacterController or a collider on its object
// or below it (it rides along); every other collider is static. Static against static
// never reports, nor do two parts of the same mover.
//
// What is reported: OnTriggerEnter(other) when a pair starts to overlap and
// OnTriggerExit(other) when it stops, exactly once each, to every started, enabled
// component of an active object on both sides. A pair overlaps after a step when the
// shapes overlap where they are then; a pair that touched only on the way (a fast mover
// passing through a thin volume) gets its enter and its exit in that same step. Reports
// are collected during the step and dispatched after the sweep: first exits left over
// from colliders that were disabled or deactivated since the last step, then this
// step's exits, then the pass-throughs (enter, exit), then the enters, so a mover that
// runs from one volume into the next leaves the first before it enters the second.
// Within each group pairs go by the order their colliders were first registered, the
// lower side of a pair first. Handlers may enable, disable, activate, deactivate,
// create or destroy anything; the changes count from the next step.
//
// Ends of a pair: a collider disabled or deactivated while overlapping has the pair's
// exit reported at the next step. A destroyed collider ends its pairs silently: from the
// moment Destroy is called no report names it or reaches its object, so a handler that
// destroys an object stops every report still queued for it.
//
// How a step finds pairs (the reason for the shape of this file): a level is a long row
// of static volumes along world z and a few movers. Static colliders are kept in two
// z-sorted indexes (triggers and solids); each mover searches only the slice its path
// covers, and a non-trigger mover searches only the triggers. A mover's path is the
// sum of its Move calls since the last step, swept exactly (see RoundedBox.h), so at
// any speed a volume on the way is found; teleports (direct transform writes) are not
// swept. Movers are read afresh every step.
//
// Statics are placed once: at load, or moved once right after prefab instantiation. The
// indexes are rebuilt at the first step after the collider set changed (so objects
// instantiated and placed in one frame are seen where they were put). Transforms tell
// nobody when they change, and checking every static each step would cost more than
// the rest of the step, so each step re-checks only a slice of them (their shape fields
// and every node above them) and rebuilds on a difference: a static moved later is
// found within kStepsPerFullCheck steps, or at the next step after SyncTransforms().
#include <cstdint>
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ZRangeIndex.h"

namespace engine {

class CharacterController;
class Transform;

class PhysicsWorld : public WorldSystem {
  public:
    static constexpr int kOrder = SystemOrder::kPhysics;
    // Steps over which every static collider is checked for changes once.
    static constexpr int kStepsPerFullCheck = 8;

    // Called by Collider::OnEnable and OnDisable; never during the sweep itself.
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    // After moving or reshaping static colliders: the next step sees them where they are.
    void SyncTransforms() { dirty_ = true; }

    void PhysicsStep(float fixedDeltaTime) override;
    void Forget(Component& component) override;

  private:
    struct Static {
        Collider* collider;
        RoundedBox shape;
        Aabb bounds;
        Collider::Shape local;
        bool trigger;
    };
    struct Mover {
        Collider* collider;
        CharacterController* body;
        RoundedBox shape;  // this step's
        Aabb bounds;
        Vector3 sweep;
        Aabb swept;
    };
    // A node above a static collider as it was at the last build.
    struct Watch {
        const Transform* node;
        const Transform* parent;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };
    struct Pair {
        uint64_t key;  // serials, lower one high
        Collider* low;
        Collider* high;
        bool operator<(const Pair& other) const { return key < other.key; }
    };
    struct Report {
        Pair pair;
        bool enter;
    };

    CharacterController* BodyOf(const Collider& collider) const;
    bool StaticsChanged();
    bool Changed(const Static& s) const;
    static bool Changed(const Watch& w);
    void Rebuild();
    void FindPairs();
    // Sorts the pair into found_ or passed_ (or neither). The bounds are the shapes'.
    void Touch(Collider& a, const RoundedBox& moving, const Aabb& movingBounds,
               const Vector3& sweep, Collider& b, const RoundedBox& fixed, const Aabb& fixedBounds);
    void Diff();
    static void Dispatch(const std::vector<Report>& reports);
    static void Deliver(Collider& receiver, Collider& other, bool enter);
    void EndPairsOf(const Collider& collider, bool reportExits);

    std::vector<Collider*> registered_;  // by serial
    uint32_t nextSerial_ = 1;
    bool dirty_ = true;
    std::vector<CharacterController*> bodies_;
    std::vector<Static> statics_;
    ZRangeIndex triggers_;
    ZRangeIndex solids_;
    std::vector<Watch> watches_;
    size_t checkCursor_ = 0;  // over statics_ then watches_
    std::vector<Mover> movers_;
    std::vector<Pair> overlaps_;  // sorted
    // This step's pairs overlapping at the end, and those touched only on the way;
    // members only to keep their capacity.
    std::vector<Pair> found_;
    std::vector<Pair> passed_;
    std::vector<Report> reports_;
    std::vector<Report> enters_;
    std::vector<Report> leftoverExits_;
};

}  // namespace engine
