/*
 * Keeps one process-wide table from C++ type to loader function, which Register fills and Load
 * calls.
 */
#include "engine/resources/AssetRegistry.h"

#include <unordered_map>

namespace engine {
namespace {

// Built on first use: registrations run during static initialisation.
std::unordered_map<std::type_index, AssetRegistry::Loader>& loaders() {
    static std::unordered_map<std::type_index, AssetRegistry::Loader> instance;
    return instance;
}

}  // namespace

void AssetRegistry::Register(std::type_index type, Loader loader) {
    // Registering a type again replaces its loader.
    loaders()[type] = std::move(loader);
}

bool AssetRegistry::Has(std::type_index type) {
    return loaders().count(type) > 0;
}

std::shared_ptr<Asset> AssetRegistry::Load(std::type_index type, std::string_view path) {
    // Looked up with find, since operator[] would insert an empty loader and make Has true.
    const auto found = loaders().find(type);
    return found == loaders().end() ? nullptr : found->second(path);
}

}  // namespace engine
