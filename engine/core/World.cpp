// The frame loop. One frame, in order (systems take their turn within a phase in the
// order of engine/core/SystemOrder.h):
//   0. Time advances (scaled delta = frame × time scale).
//   1. The frame-start hooks run: the input layer latches the pointer samples queued
//      for this frame.
//   2. Start for every component that is awake, enabled, active and not started yet,
//      repeated until none is left (objects created by a Start start in the same
//      frame), so no component gets a physics or frame step before its Start.
//   3. Physics steps: the scaled delta accumulates; for each whole fixed step every
//      FixedUpdate runs, then the systems' PhysicsStep (trigger detection and the
//      enter/exit reports).
//   4. UI pointer events (systems' PointerEvents), then every Update.
//   5. Timed sequences resume, then delayed calls fire; then the systems advance:
//      tweens by the scaled delta, the ad SDK's queued callbacks by real time (so a
//      paused race still hears from its ads), animators by the scaled delta.
//   6. Every LateUpdate.
//   7. Destroyed objects and components are removed (OnDestroy, then the systems
//      forget them).
// Frame then returns and the front end draws the world as it stands (a headless run
// draws nothing), so a destroyed object is never drawn in the frame that removed it.
// At time scale 0 there is no physics step, no scaled wait ends and tweens and
// animators stand still; Update, LateUpdate and real-time waits go on.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Function-local, so that hooks added from other files' static initialisers find it made.
std::vector<World::FrameStartHook>& FrameStartHooks() {
    static std::vector<World::FrameStartHook> hooks;
    return hooks;
}

}  // namespace

void World::AddFrameStartHook(FrameStartHook hook) {
    FrameStartHooks().push_back(hook);
}

World::World() : previous_(current_) {
    current_ = this;
}

World::~World() {
    for (auto& object : objects_) object->MarkDead();
    coroutines_.Clear();
    systems_.clear();
    objects_.clear();
    if (current_ == this) current_ = previous_;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObjectWith(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* World::CreateGameObjectWith(std::string name, std::unique_ptr<Transform> transform,
                                        Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), std::move(transform));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    raw->activeInHierarchy_ = true;
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return raw;
}

bool World::Precedes(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder())
        return a->ExecutionOrder() < b->ExecutionOrder();
    return a->sequence_ < b->sequence_;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    Awaken(std::exchange(pendingAwake_, {}));
}

void World::OnAttached(Component& component) {
    component.sequence_ = nextSequence_++;
    InsertSorted(components_, component);
    if (component.frameHooks_ & kUpdateHook) InsertSorted(updaters_, component);
    if (component.frameHooks_ & kFixedUpdateHook) InsertSorted(fixedUpdaters_, component);
    if (component.frameHooks_ & kLateUpdateHook) InsertSorted(lateUpdaters_, component);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&component);
    } else if (component.gameObject()->activeInHierarchy()) {
        Awaken({&component});
    }
}

void World::InsertSorted(std::vector<Component*>& list, Component& component) {
    // Components mostly arrive in order: appending skips a search through the whole
    // list, whose every step reads another component's memory.
    if (list.empty() || !Precedes(&component, list.back())) {
        list.push_back(&component);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), &component, &World::Precedes),
                &component);
}

void World::Awaken(std::vector<Component*> batch) {
    // A batch is usually in order already; checking costs one pass, sorting many.
    if (!std::is_sorted(batch.begin(), batch.end(), &World::Precedes))
        std::sort(batch.begin(), batch.end(), &World::Precedes);
    for (Component* c : batch) {
        if (c->awoken_ || c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->destroyed_ && c->gameObject()->activeInHierarchy()) c->OnEnable();
        pendingStart_.push_back(c);
    }
}

void World::OnHierarchyActivated(GameObject& object) {
    const Transform* parent = object.transform()->parent();
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    std::vector<Component*> woken;
    RefreshActive(object, parentActive, woken);
    if (buildDepth_ > 0) {
        pendingAwake_.insert(pendingAwake_.end(), woken.begin(), woken.end());
    } else {
        Awaken(std::move(woken));
    }
}

void World::RefreshActive(GameObject& object, bool parentActive, std::vector<Component*>& woken) {
    const bool now = parentActive && object.activeSelf_;
    if (now != object.activeInHierarchy_) {
        object.activeInHierarchy_ = now;
        for (auto& c : object.components_) {
            if (c->destroyed_) continue;
            if (now) {
                if (!c->awoken_)
                    woken.push_back(c.get());
                else if (c->enabled_)
                    c->OnEnable();
            } else {
                coroutines_.StopAll(*c);
                if (c->awoken_ && c->enabled_) c->OnDisable();
            }
        }
    }
    for (Transform* child : object.transform()->children())
        RefreshActive(*child->gameObject(), now, woken);
}

void World::OnComponentEnabledChanged(Component& component) {
    if (!component.awoken_ || !component.gameObject()->activeInHierarchy()) return;
    if (component.enabled_)
        component.OnEnable();
    else
        component.OnDisable();
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(*object);
    anyDestroyed_ = true;
}

void World::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    object.MarkDead();
    for (auto& c : object.components_) {
        c->destroyed_ = true;
        c->MarkDead();
    }
    for (Transform* child : object.transform()->children()) MarkDestroyed(*child->gameObject());
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component == component->gameObject()->transform()) {
        Destroy(component->gameObject());
        return;
    }
    component->destroyed_ = true;
    component->MarkDead();
    anyDestroyed_ = true;
}

bool World::Eligible(const Component& c) const {
    return !c.destroyed_ && c.enabled_ && c.gameObject_->activeInHierarchy_;
}

void World::StartPending() {
    bool startedAny = true;
    while (startedAny) {
        startedAny = false;
        std::vector<Component*> batch = pendingStart_;
        // A batch is usually in order already; checking costs one pass, sorting many.
        if (!std::is_sorted(batch.begin(), batch.end(), &World::Precedes))
            std::sort(batch.begin(), batch.end(), &World::Precedes);
        for (Component* c : batch) {
            if (c->started_ || !Eligible(*c)) continue;
            c->started_ = true;
            startedAny = true;
            c->Start();
        }
        std::erase_if(pendingStart_,
                      [](const Component* c) { return c->started_ || c->destroyed_; });
    }
}

// Over a snapshot: a hook may create a system (the first tween of a click), which
// must not move the list under the loop. A system created mid-phase joins next phase.
template <class Call>
void World::ForEachSystem(Call call) {
    systemScratch_.clear();
    for (auto& entry : systems_) systemScratch_.push_back(entry.system.get());
    for (WorldSystem* system : systemScratch_) call(*system);
}

// Over a snapshot, as hooks may add components; frees happen only at the end of the
// frame, so every pointer in it stays valid.
template <class Hook>
void World::ForEachStarted(const std::vector<Component*>& list, Hook hook) {
    scratch_.assign(list.begin(), list.end());
    for (Component* c : scratch_)
        if (c->started_ && Eligible(*c)) hook(*c);
}

void World::RunPhysicsSteps() {
    Time::State& time = Time::state();
    physicsAccumulator_ += static_cast<double>(time.deltaTime);
    const double step = time.fixedDeltaTime;
    while (physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        time.inFixedStep = true;
        ForEachStarted(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
    }
}

void World::Frame(float frameSeconds, float realSeconds) {
    Time::State& time = Time::state();
    ++time.frameCount;
    time.unscaledDeltaTime = frameSeconds;
    time.deltaTime = frameSeconds * time.timeScale;
    time.time += time.deltaTime;
    time.realtime += realSeconds;

    for (const FrameStartHook hook : FrameStartHooks()) hook();
    StartPending();
    RunPhysicsSteps();
    ForEachSystem([](WorldSystem& s) { s.PointerEvents(); });
    ForEachStarted(updaters_, [](Component& c) { c.Update(); });
    coroutines_.Advance();
    ForEachSystem([&](WorldSystem& s) { s.Advance(time.deltaTime, frameSeconds); });
    ForEachStarted(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
    RemoveDestroyed();
}

void World::ApplicationPause(bool paused) {
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (c->awoken_ && Eligible(*c)) c->OnApplicationPause(paused);
}

void World::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::vector<Component*> dying;
    for (Component* c : components_)
        if (c->destroyed_) dying.push_back(c);
    for (Component* c : dying) {
        coroutines_.StopAll(*c);
        if (c->awoken_) c->OnDestroy();
        ForEachSystem([c](WorldSystem& s) { s.Forget(*c); });
    }
    const auto isDestroyed = [](const Component* c) { return c->destroyed_; };
    for (auto* list : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_})
        std::erase_if(*list, isDestroyed);
    std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(pendingAwake_, [](const Component* c) { return c->destroyed_; });
    for (auto& object : objects_) {
        if (object->destroyed_) {
            Transform* parent = object->transform_->parent_;
            if (parent && !parent->gameObject()->destroyed_)
                std::erase(parent->children_, object->transform_);
        } else {
            std::erase_if(object->components_,
                          [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->destroyed_ && !object->transform_->parent_) roots.push_back(object.get());
    return roots;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : RootObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* found = root->transform()->Find(path.substr(slash + 1)))
            return found->gameObject();
    }
    return nullptr;
}

void World::InsertSystem(int id, int order, std::unique_ptr<WorldSystem> system) {
    const auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                                     [](int o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(at, SystemEntry{id, order, std::move(system)});
}

}  // namespace engine
