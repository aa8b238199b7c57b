#pragma once
// Asset types by C++ type, so that a field such as std::shared_ptr<Sprite> can be filled
// from {"asset": "path"} in a prefab or data file. Prefab and Sprite are registered by
// the engine; every data asset type that a field may hold registers itself once with
// ENGINE_REGISTER_ASSET(Type) in its own source file.
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/core/Asset.h"
#include "engine/resources/Resources.h"

namespace engine {

class AssetRegistry {
  public:
    // Loads (or finds in the cache) the asset at a resource path; null when it cannot.
    using Loader = std::function<std::shared_ptr<Asset>(std::string_view path)>;

    static void Register(std::type_index type, Loader loader);
    static bool Has(std::type_index type);
    // Null when the type has no loader or the asset cannot be loaded.
    static std::shared_ptr<Asset> Load(std::type_index type, std::string_view path);
};

template <class T>
struct AssetRegistration {
    AssetRegistration() {
        AssetRegistry::Register(typeid(T), [](std::string_view path) -> std::shared_ptr<Asset> {
            return Resources::Load<T>(path);
        });
    }
};

}  // namespace engine

// Type is an unqualified name: it becomes part of the registration's variable name.
#define ENGINE_REGISTER_ASSET(Type) \
    static const ::engine::AssetRegistration<Type> kAssetRegistration_##Type {}
