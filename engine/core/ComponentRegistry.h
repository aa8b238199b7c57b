#pragma once
// Component types by name, so that assets can name them. Every component type that
// an asset may hold registers itself once with ENGINE_REGISTER_COMPONENT(Type) in
// its own source file (libraries are linked whole, so the registrations run).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string name, std::type_index type, Factory factory);
    // Null when no type has that name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a component's type, or "" when unregistered.
    static std::string_view NameOf(const Component& component);
};

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        ComponentRegistry::Register(name, typeid(T), [] {
            auto component = std::make_unique<T>();
            component->SetFrameHooks(FrameHooksOf<T>());
            return component;
        });
    }
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                              \
    static const ::engine::ComponentRegistration<Type> kRegistration_##Type { \
        Name                                                                  \
    }
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, #Type)
