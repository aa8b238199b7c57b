/*
 * Finds which colliders touch in each physics step and reports the changes as trigger enters and
 * exits. Registering or unregistering marks the cached lists stale, and the next step rebuilds
 * them, splitting colliders into movers, which belong to a CharacterController, and statics, whose
 * world shapes are kept between steps. FindPairs then tests movers against statics and against
 * each other, Diff compares the result with the overlaps of the step before, and Dispatch tells
 * both sides of each pair.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace engine {

void PhysicsWorld::Register(Collider& collider) {
    // The serial is given once and survives disabling, so a collider that comes back returns to
    // its old place in the order.
    if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
    const auto at = std::lower_bound(
        registered_.begin(), registered_.end(), &collider,
        [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    if (at != registered_.end() && *at == &collider) return;
    registered_.insert(at, &collider);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    std::erase(registered_, &collider);
    // A disabled collider still exists, so its exits can wait for the next step; Forget passes
    // false because the pointer is about to be freed.
    EndPairsOf(collider, true);
    dirty_ = true;
}

void PhysicsWorld::Forget(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        std::erase(registered_, collider);
        EndPairsOf(*collider, false);
        dirty_ = true;
    } else if (dynamic_cast<Transform*>(&component) && !watches_.empty()) {
        dirty_ = true;  // it may sit above a static collider
    }
}

void PhysicsWorld::EndPairsOf(const Collider& collider, bool reportExits) {
    const auto involves = [&collider](const Pair& p) {
        return p.low == &collider || p.high == &collider;
    };
    if (reportExits) {
        // During dispatch overlaps_ already holds the new set, so a collider disabled by a handler
        // has its exits queued here for the following step.
        for (const Pair& p : overlaps_)
            if (involves(p)) leftoverExits_.push_back({p, false});
    } else {
        std::erase_if(leftoverExits_, [&](const Report& r) { return involves(r.pair); });
    }
    std::erase_if(overlaps_, involves);
}

void PhysicsWorld::PhysicsStep(float /*fixedDeltaTime*/) {
    if (registered_.empty() && overlaps_.empty() && leftoverExits_.empty()) return;
    // dirty_ is tested first because the cached lists may then hold freed pointers, which
    // StaticsChanged would follow.
    if (dirty_ || StaticsChanged()) Rebuild();
    FindPairs();
    Diff();
    // Handlers cannot reach reports_ (they cannot start a step), so no copy is needed.
    Dispatch(reports_);
}

CharacterController* PhysicsWorld::BodyOf(const Collider& collider) const {
    // A controller is its own body even if its object has another one; any other collider takes
    // the nearest living controller at or above its node.
    for (CharacterController* body : bodies_)
        if (static_cast<const Collider*>(body) == &collider) return body;
    for (const Transform* node = collider.transform(); node; node = node->parent())
        for (CharacterController* body : bodies_)
            if (body->IsAlive() && body->transform() == node) return body;
    return nullptr;
}

bool PhysicsWorld::StaticsChanged() {
    // Every mover is checked in each step, since reparenting can hand it to another body or make
    // it static.
    for (const Mover& m : movers_)
        if (m.collider->IsAlive() && BodyOf(*m.collider) != m.body) return true;
    const size_t total = statics_.size() + watches_.size();
    // Only a slice is checked per step, rounded up so that the cursor gets round in time: with 10
    // entries and kStepsPerFullCheck at 4, (10 + 3) / 4 gives 3 per step.
    const size_t slice = std::min(total, (total + kStepsPerFullCheck - 1) / kStepsPerFullCheck);
    for (size_t i = 0; i < slice; ++i) {
        if (checkCursor_ >= total) checkCursor_ = 0;
        const size_t at = checkCursor_++;
        if (at < statics_.size() ? Changed(statics_[at]) : Changed(watches_[at - statics_.size()]))
            return true;
    }
    return false;
}

// A destroyed collider stays readable until the end of its frame, and Forget marks the
// world dirty before it is freed, so no liveness check is needed here.
bool PhysicsWorld::Changed(const Static& s) const {
    return s.collider->isTrigger != s.trigger || !(s.collider->LocalShape() == s.local);
}

bool PhysicsWorld::Changed(const Watch& w) {
    const Transform& node = *w.node;
    // Local values are enough because each ancestor has its own watch: moving a grandparent shows
    // up there.
    return node.parent() != w.parent || node.localPosition() != w.localPosition ||
           node.localRotation() != w.localRotation || node.localScale() != w.localScale;
}

void PhysicsWorld::Rebuild() {
    // The bodies must be complete before the colliders are sorted below, as BodyOf searches this
    // list.
    bodies_.clear();
    for (Collider* c : registered_)
        if (auto* body = dynamic_cast<CharacterController*>(c); body && body->IsAlive())
            bodies_.push_back(body);
    statics_.clear();
    movers_.clear();
    watches_.clear();
    // Watched nodes in the order statics first reach them, so that when a late change is
    // noticed does not depend on where objects lie in memory.
    std::unordered_set<const Transform*> watched;
    for (Collider* c : registered_) {
        if (!c->IsAlive()) continue;
        if (CharacterController* body = BodyOf(*c)) {
            movers_.push_back({c, body, {}, {}, {}, {}});
        } else {
            const RoundedBox shape = c->WorldShape();
            statics_.push_back({c, shape, shape.Bounds(), c->LocalShape(), c->isTrigger});
            // The climb stops at the first node already watched, because its ancestors were added
            // with it.
            for (const Transform* node = c->transform(); node && watched.insert(node).second;
                 node = node->parent())
                watches_.push_back({node, node->parent(), node->localPosition(),
                                    node->localRotation(), node->localScale()});
        }
    }
    triggers_.Clear();
    solids_.Clear();
    for (size_t i = 0; i < statics_.size(); ++i)
        (statics_[i].trigger ? triggers_ : solids_)
            .Add(statics_[i].bounds, static_cast<uint32_t>(i));
    triggers_.Finish();
    solids_.Finish();
    checkCursor_ = 0;
    dirty_ = false;
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    passed_.clear();
    // All movers are refreshed before any pair is tested, since a test between two movers reads
    // both shapes.
    for (Mover& m : movers_) {
        if (!m.collider->IsAlive()) continue;
        m.shape = m.collider->WorldShape();
        m.bounds = m.shape.Bounds();
        m.sweep = m.body->moved_;
        // Covers both ends of the path: a mover now at x = 10 after moving 3 is also bounded at x
        // = 7.
        m.swept = m.bounds.Union(m.shape.Translated(-m.sweep).Bounds());
    }
    for (size_t i = 0; i < movers_.size(); ++i) {
        const Mover& m = movers_[i];
        if (!m.collider->IsAlive()) continue;
        const auto visit = [&](uint32_t id) {
            const Static& s = statics_[id];
            if (s.collider->IsAlive())
                Touch(*m.collider, m.shape, m.bounds, m.sweep, *s.collider, s.shape, s.bounds);
        };
        triggers_.Query(m.swept, visit);
        // Solid statics matter only to trigger movers, as two non-triggers never report.
        if (m.collider->isTrigger) solids_.Query(m.swept, visit);
        for (size_t j = i + 1; j < movers_.size(); ++j) {
            const Mover& other = movers_[j];
            if (!other.collider->IsAlive() || other.body == m.body) continue;
            if (!m.collider->isTrigger && !other.collider->isTrigger) continue;
            // The relative path counts between movers: if both moved by 3 along x, the difference
            // is zero and nothing is swept.
            Touch(*m.collider, m.shape, m.bounds, m.sweep - other.sweep, *other.collider,
                  other.shape, other.bounds);
        }
    }
    // Cleared only after all tests, because several movers can share one body and its path.
    for (CharacterController* body : bodies_) body->moved_ = Vector3(0);
}

void PhysicsWorld::Touch(Collider& a, const RoundedBox& moving, const Aabb& movingBounds,
                         const Vector3& sweep, Collider& b, const RoundedBox& fixed,
                         const Aabb& fixedBounds) {
    std::vector<Pair>* into = nullptr;
    // Touching at the end of the step goes to found_; touching only along the path goes to
    // passed_, which becomes an enter and an exit at once.
    if (movingBounds.Overlaps(fixedBounds) && SweptOverlap(moving, Vector3(0), fixed))
        into = &found_;
    else if (sweep != Vector3(0) && SweptOverlap(moving, sweep, fixed))
        into = &passed_;
    if (!into) return;
    Collider* low = a.serial_ < b.serial_ ? &a : &b;
    Collider* high = low == &a ? &b : &a;
    // The lower serial fills the upper 32 bits, so serials 2 and 5 give the same key whichever
    // collider comes first.
    into->push_back({(uint64_t{low->serial_} << 32) | high->serial_, low, high});
}

void PhysicsWorld::Diff() {
    // The merge below and the binary search rely on sorted pairs.
    std::sort(found_.begin(), found_.end());
    std::sort(passed_.begin(), passed_.end());
    reports_.assign(leftoverExits_.begin(), leftoverExits_.end());
    leftoverExits_.clear();
    std::stable_sort(reports_.begin(), reports_.end(),
                     [](const Report& a, const Report& b) { return a.pair < b.pair; });
    const auto alive = [](const Pair& p) { return p.low->IsAlive() && p.high->IsAlive(); };
    enters_.clear();
    size_t o = 0;
    size_t n = 0;
    // Walks both sorted lists together: with A and B before and B and C now, A exits, C enters and
    // B reports nothing.
    while (o < overlaps_.size() || n < found_.size()) {
        if (n == found_.size() || (o < overlaps_.size() && overlaps_[o] < found_[n])) {
            if (alive(overlaps_[o])) reports_.push_back({overlaps_[o], false});
            ++o;
        } else if (o == overlaps_.size() || found_[n] < overlaps_[o]) {
            enters_.push_back({found_[n], true});
            ++n;
        } else {
            ++o;
            ++n;
        }
    }
    // A pair that overlapped before and was left on the way is an ordinary exit, above.
    for (const Pair& p : passed_) {
        // Such a pair already has its exit from the merge, so adding it here would report a second
        // one.
        if (std::binary_search(overlaps_.begin(), overlaps_.end(), p)) continue;
        reports_.push_back({p, true});
        reports_.push_back({p, false});
    }
    // New enters go last, after every exit and pass-through of the step.
    reports_.insert(reports_.end(), enters_.begin(), enters_.end());
    // Must follow the search above, which needs the old overlaps; the new ones become the baseline
    // for the next step.
    overlaps_.swap(found_);
}

void PhysicsWorld::Dispatch(const std::vector<Report>& reports) {
    for (const Report& r : reports) {
        Deliver(*r.pair.low, *r.pair.high, r.enter);
        Deliver(*r.pair.high, *r.pair.low, r.enter);
    }
}

void PhysicsWorld::Deliver(Collider& receiver, Collider& other, bool enter) {
    if (!receiver.IsAlive() || !other.IsAlive()) return;
    // Components added by a handler sit past `count`; removal waits for the frame's end.
    const auto& components = receiver.gameObject()->components();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        // A handler may have destroyed either side meanwhile.
        if (!receiver.IsAlive() || !other.IsAlive()) return;
        Component* c = components[i].get();
        // A component that is disabled or not yet started misses the event for good; it is not
        // kept for later.
        if (!c->started() || !c->IsActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

}  // namespace engine
