/*
 * Ties components to their object and reports changes to the World, which does the rest.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(world), name_(std::move(name)) {
    // The raw pointer is taken before ownership moves into the list. The Transform bypasses
    // Attach, so OnAttached is not called for it.
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnHierarchyActivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer and the list entry are in place before the world hears of the component, so
    // its hooks can already use both.
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_.OnAttached(ref);
}

}  // namespace engine
