#pragma once
// Assets by resource path, relative to the asset root ("Player/Player1" →
// <root>/Player/Player1.json). Prefabs, scenes, data assets and animator controllers are JSON;
// sprites are PNG, decoded only when drawn. Loaded assets are cached by type and path
// until ClearCache, so every Load of a path returns the same object.
//
// Faults never throw: a path that leaves the root is refused (null and one error line),
// a missing file gives null and a plain log line, a malformed one null and one error
// line naming the file, line and column. Call from the game's thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/SceneFile.h"
#include "engine/resources/Sprite.h"

namespace engine {

class Resources {
  public:
    // T is Prefab, SceneFile, Sprite, or a data asset: an Asset with Reflect(FieldVisitor&)
    // whose fields are read by name from the file's top object. Null on any fault.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // Builds the roots of a scene file {"objects": [...]} into the current world, in
    // one build as Instantiate does; the creation steps run before this returns. The
    // scene head's other fields go to the readers added below first. The file is read once
    // (Load<SceneFile>), so a restart or a check at launch does not read it again.
    // Empty on a fault or when there is no current world.
    static std::vector<GameObject*> LoadScene(std::string_view path);
    // Reads the part of a scene head that a layer above owns (the renderer's
    // "renderSettings"), in the order added. Add at static initialisation.
    using SceneHeadReader = void (*)(FieldVisitor& head);
    static void AddSceneHeadReader(SceneHeadReader reader);

    // The directory that resource paths start from (see AssetDir.h); nothing loads
    // until it is set. Setting it clears the cache.
    static void SetRoot(std::string directory);
    static const std::string& Root();
    static void ClearCache();
    // Whether a resource path stays below the root: relative, '/'-separated, no "..".
    static bool StaysInsideRoot(std::string_view path);

  private:
    using MakeFn = std::shared_ptr<Asset> (*)();
    using ReflectFn = void (*)(Asset& asset, FieldVisitor& visitor);

    static std::shared_ptr<Prefab> LoadPrefab(std::string_view path);
    static std::shared_ptr<SceneFile> LoadSceneFile(std::string_view path);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<Asset> LoadData(std::string_view path, std::type_index type, MakeFn make,
                                           ReflectFn reflect);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T>, "Resources load assets");
    if constexpr (std::is_same_v<T, Prefab>) {
        return LoadPrefab(path);
    } else if constexpr (std::is_same_v<T, SceneFile>) {
        return LoadSceneFile(path);
    } else if constexpr (std::is_same_v<T, Sprite>) {
        return LoadSprite(path);
    } else {
        static_assert(Reflectable<T>, "a data asset lists its fields in Reflect(FieldVisitor&)");
        return std::static_pointer_cast<T>(LoadData(
            path, typeid(T), []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); },
            [](Asset& asset, FieldVisitor& visitor) { static_cast<T&>(asset).Reflect(visitor); }));
    }
}

}  // namespace engine
