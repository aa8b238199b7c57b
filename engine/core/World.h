#pragma once
// The running scene: owns every GameObject, runs the frame loop and holds the
// systems. One world is current at a time (World::Current()); components reach it
// through their GameObject.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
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
    // rect makes its node a RectTransform-capable node (see CreateGameObjectWith).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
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

    std::vector<GameObject*> RootObjects() const;
    // "Root/child/grandchild" from a root object's name.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    CoroutineScheduler& coroutines() { return coroutines_; }

    template <class S>
    S& GetSystem() {
        const std::type_index key(typeid(S));
        for (auto& entry : systems_)
            if (entry.type == key) return static_cast<S&>(*entry.system);
        auto created = std::make_unique<S>();
        S& ref = *created;
        InsertSystem(key, S::kOrder, std::move(created));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        const std::type_index key(typeid(S));
        for (auto& entry : systems_)
            if (entry.type == key) return static_cast<S*>(entry.system.get());
        return nullptr;
    }

    // Called by GameObject and Component.
    void OnAttached(Component& component);
    // The object's own or a parent's active flag or parent changed.
    void OnHierarchyActivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);

private:
    struct SystemEntry {
        std::type_index type;
        int order;
        std::unique_ptr<WorldSystem> system;
    };
    void InsertSystem(std::type_index type, int order, std::unique_ptr<WorldSystem> system);
    static bool Precedes(const Component* a, const Component* b);
    void Awaken(std::vector<Component*> batch);
    void StartPending();
    void RunPhysicsSteps();
    template <class Hook>
    void ForEachStarted(Hook hook);
    template <class Call>
    void ForEachSystem(Call call);
    void RemoveDestroyed();
    void MarkDestroyed(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive, std::vector<Component*>& woken);
    bool Eligible(const Component& c) const;

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // sorted by (ExecutionOrder, sequence)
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
