/*
 * Keeps two tables filled by registrations: name to factory for creating components, and type to
 * name for the way back. Registering a name again replaces its factory; a type registered under
 * two names can be created by either, but NameOf reports the later one.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Tables {
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

// Built on first use: registrations run during static initialisation.
Tables& tables() {
    static Tables instance;
    return instance;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    // Copies the name, so this must come before the move below.
    tables().names[type] = name;
    tables().byName[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const auto& byName = tables().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return tables().byName.find(name) != tables().byName.end();
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
    const auto& names = tables().names;
    // typeid on a polymorphic reference gives the dynamic type, not Component.
    const auto found = names.find(typeid(component));
    return found == names.end() ? std::string_view{} : std::string_view(found->second);
}

}  // namespace engine
