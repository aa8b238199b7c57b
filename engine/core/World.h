#pragma once
// The running scene: owns every GameObject, runs the frame loop and holds the
// systems and the session (the run's other state, see Session.h). One world is
// current at a time (World::Current()); components reach it through their GameObject.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Session.h"
#include "engine/core/TypeId.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    // A new active object; with a parent it is created under it (local values zero).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // The same with a node of the caller's type (a RectTransform for a widget).
    GameObject* CreateGameObjectWith(std::string name, std::unique_ptr<Transform> transform,
                                     Transform* parent);

    // Objects built between BeginBuild and EndBuild get their creation steps together
    // at EndBuild, in execution order (scene load, Instantiate).
    void BeginBuild();
    void EndBuild();

    // Takes effect at the end of the frame; the object reads as destroyed at once.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // One frame of the given length in scaled-before seconds, and of real time.
    void Frame(float frameSeconds, float realSeconds);
    // Runs first in every frame of every world, in the order added. A layer above the
    // core that must act there (the input latch) adds its hook at static initialisation.
    using FrameStartHook = void (*)();
    static void AddFrameStartHook(FrameStartHook hook);
    // Tells every awake, enabled component on an active object, in execution order,
    // that the app went to the background or came back. Between frames only.
    void ApplicationPause(bool paused);

    std::vector<GameObject*> RootObjects() const;
    // "Root/child/grandchild" from a root object's name.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    CoroutineScheduler& coroutines() { return coroutines_; }
    Session& session() { return session_; }

    template <class S>
    S& GetSystem() {
        if (S* found = FindSystem<S>()) return *found;
        auto created = std::make_unique<S>();
        S& ref = *created;
        InsertSystem(TypeId::Of<S>(), S::kOrder, std::move(created));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        const int id = TypeId::Of<S>();
        for (auto& entry : systems_)
            if (entry.id == id) return static_cast<S*>(entry.system.get());
        return nullptr;
    }

    // Called by GameObject and Component.
    void OnAttached(Component& component);
    // The object's own or a parent's active flag or parent changed.
    void OnHierarchyActivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);

  private:
    struct SystemEntry {
        int id;
        int order;
        std::unique_ptr<WorldSystem> system;
    };
    void InsertSystem(int id, int order, std::unique_ptr<WorldSystem> system);
    static bool Precedes(const Component* a, const Component* b);
    void Awaken(std::vector<Component*> batch);
    void StartPending();
    void RunPhysicsSteps();
    template <class Hook>
    void ForEachStarted(const std::vector<Component*>& list, Hook hook);
    void InsertSorted(std::vector<Component*>& list, Component& component);
    template <class Call>
    void ForEachSystem(Call call);
    void RemoveDestroyed();
    void MarkDestroyed(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive, std::vector<Component*>& woken);
    bool Eligible(const Component& c) const;

    // First, so that it outlives every object and system of the world.
    Session session_;
    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component, and those with each frame hook; all sorted by (ExecutionOrder,
    // sequence).
    std::vector<Component*> components_;
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> scratch_;          // the snapshot a phase walks
    std::vector<WorldSystem*> systemScratch_;  // the same for the systems
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<SystemEntry> systems_;
    CoroutineScheduler coroutines_;
    int buildDepth_ = 0;
    int64_t nextSequence_ = 0;
    double physicsAccumulator_ = 0;
    bool anyDestroyed_ = false;
};

}  // namespace engine
