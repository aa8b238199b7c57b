/*
 * Owns its components and answers typed lookups on itself and on the objects below it. Both
 * AddComponent forms end in Attach, which stores the component and then tells the World. Lookups
 * go through the list in attach order, and the child searches follow the Transform hierarchy. The
 * active-in-hierarchy and destroyed flags are only read here; the World, as a friend, sets them.
 */
#pragma once
// A scene object: a name, a tag, an active flag and an ordered list of components,
// the first of which is its Transform. Owned by the World.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Transform* transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // First activation runs the creation step of every component below; deactivation
    // stops the components' timed sequences.
    void SetActive(bool active);

    // Here the concrete type is known, so the frame hooks can be narrowed to those T overrides.
    // They must be set before Attach hands the component to the World.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->SetFrameHooks(FrameHooksOf<T>());
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // For components built elsewhere, such as by the registry. Their frame hooks are kept as they
    // are, which means all of them unless the creator narrowed them.
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first match in attach order, or null. The dynamic_cast also matches base classes, so
    // asking for Component itself returns the Transform, unless that is destroyed. Destroyed
    // components can still be in the list and are passed over.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_)
                found.push_back(typed);
        return found;
    }
    // This object first, then its children depth-first. Inactive objects are skipped
    // unless includeInactive; disabled components are found either way.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the recursion, so an inactive child is skipped together
        // with its whole subtree while its siblings are still searched.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children())
            if (auto* found = child->gameObject()->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyed() const { return destroyed_; }

  private:
    friend class World;
    // Appends to one shared vector all the way down, giving the same order as
    // GetComponentInChildren: the object's own components, then each child's subtree in turn.
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);

    // A reference, so the World must outlive its objects.
    World& world_;
    std::string name_;
    std::string tag_;
    // The object's own switch, which SetActive changes. It can be true while activeInHierarchy_ is
    // false, as it is in a newly constructed object.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    // Not owning: it points at the first entry of components_.
    Transform* transform_ = nullptr;
    // Held by pointer so that component addresses stay valid when the list grows.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
