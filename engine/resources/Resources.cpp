/*
 * Turns resource paths into shared assets and builds scenes from them. Every loader hands Cached a
 * type, an extension and a function that makes the asset; Cached returns the stored object, or
 * finds the file, runs the function and stores the result. The JSON loaders pass through
 * ReadObject first, while a sprite is given only its file name. The asset root, the cache and the
 * set of loads in progress sit in one shared State, so SetRoot must come before the first Load.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/services/Debug.h"

namespace engine {

// The two asset kinds with their own loaders; data assets register in their own files.
ENGINE_REGISTER_ASSET(Prefab);
ENGINE_REGISTER_ASSET(Sprite);

namespace {

using nlohmann::json;
using Key = std::pair<std::type_index, std::string>;

struct State {
    std::string root;  // empty until the program says where its assets are
    std::map<Key, std::shared_ptr<Asset>> cache;
    std::set<Key> loading;  // an asset that names itself would otherwise load forever
};

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
State& state() {
    static State instance;
    return instance;
}

// A scene's "renderSettings": the fields it names replace RenderSettings' own.
struct SceneLook {
    // The defaults are read when a SceneLook is constructed, so a field the scene leaves out is
    // written back unchanged by Apply. Fog set by an earlier scene therefore carries over.
    bool fog = RenderSettings::fog();
    Color fogColor = RenderSettings::fogColor();
    float fogStartDistance = RenderSettings::fogStartDistance();
    float fogEndDistance = RenderSettings::fogEndDistance();

    void Reflect(FieldVisitor& v) {
        v.Field("fog", fog);
        v.Field("fogColor", fogColor);
        v.Field("fogStartDistance", fogStartDistance);
        v.Field("fogEndDistance", fogEndDistance);
    }
    void Apply() const {
        RenderSettings::SetFog(fog);
        RenderSettings::SetFogColor(fogColor);
        RenderSettings::SetFogDistances(fogStartDistance, fogEndDistance);
    }
};

// The file of a resource path, or nullopt (and a report) when it is refused or missing.
std::optional<std::string> ExistingFile(std::string_view path, const char* extension) {
    // The path is checked before it is joined to the root, so a refused path never reaches the
    // file system.
    if (!Resources::StaysInsideRoot(path)) {
        Debug::LogEngineError("Resources: refused \"" + std::string(path) +
                              "\": the path leaves the asset root");
        return std::nullopt;
    }
    if (state().root.empty()) {
        Debug::LogEngineError("Resources: no asset folder is set to load \"" + std::string(path) +
                              "\" from");
        return std::nullopt;
    }
    std::string file = state().root + "/" + std::string(path) + extension;
    // The error_code overload reports a file system failure as false instead of throwing, so it
    // ends up as a missing asset.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Debug::Log("Resources: no asset \"" + std::string(path) + "\" (" + file + ")");
        return std::nullopt;
    }
    return file;
}

// Gives nullopt both when the read yields nothing and when the top value is not an object, such as
// an array. Callers can then use find and erase by key without checking the type again.
std::optional<json> ReadObject(const std::string& file, const char* shape) {
    auto document = JsonFile::Read(file);
    if (document && !document->is_object()) {
        Debug::LogEngineError(file + ": expects " + shape);
        return std::nullopt;
    }
    return document;
}

using Maker = std::function<std::shared_ptr<Asset>(const std::string& file)>;

// What every Load shares: refusal, the cache and the guard against self-reference.
std::shared_ptr<Asset> Cached(std::string_view path, std::type_index type, const char* extension,
                              const Maker& make) {
    // The type is part of the key, so one path loaded as a Prefab and as a SceneFile makes two
    // entries. That is also what makes the static_pointer_cast in the loaders valid.
    State& s = state();
    Key key{type, std::string(path)};
    if (const auto found = s.cache.find(key); found != s.cache.end()) return found->second;
    const auto file = ExistingFile(path, extension);
    if (!file) return nullptr;
    // make may come back here for another asset. If that chain reaches a key still being made, as
    // in A to B to A, the inner load gives null and the outer one carries on.
    if (!s.loading.insert(key).second) {
        Debug::LogEngineError(*file + ": the asset refers to itself");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = make(*file);
    // Erased before the result is tested, so a failed load can be tried again. Failures are not
    // cached, and the next Load looks at the disk once more.
    s.loading.erase(key);
    if (!asset) return nullptr;
    // The path is set from the key before the key is moved into the cache on the next line.
    asset->SetPath(key.second);
    s.cache.emplace(std::move(key), asset);
    return asset;
}

}  // namespace

std::shared_ptr<Prefab> Resources::LoadPrefab(std::string_view path) {
    return std::static_pointer_cast<Prefab>(Cached(
        path, typeid(Prefab), ".json", [](const std::string& file) -> std::shared_ptr<Asset> {
            auto document = ReadObject(file, "one object {\"name\": ...}");
            if (!document) return nullptr;
            return std::make_shared<Prefab>(
                std::make_unique<ObjectTemplate>(ObjectTemplate::Parse(std::move(*document), file)),
                file);
        }));
}

std::shared_ptr<SceneFile> Resources::LoadSceneFile(std::string_view path) {
    return std::static_pointer_cast<SceneFile>(Cached(
        path, typeid(SceneFile), ".json", [](const std::string& file) -> std::shared_ptr<Asset> {
            auto document = ReadObject(file, "a scene {\"objects\": [...]}");
            if (!document) return nullptr;
            const auto objects = document->find("objects");
            // A missing or wrongly typed list fails the whole scene, whereas an empty array is
            // accepted and gives a scene with no roots.
            if (objects == document->end() || !objects->is_array()) {
                Debug::LogEngineError(file + ": a scene lists its roots in \"objects\": [...]");
                return nullptr;
            }
            std::vector<ObjectTemplate> roots;
            roots.reserve(objects->size());
            for (json& object : *objects)
                roots.push_back(ObjectTemplate::Parse(std::move(object), file));
            // Parse has already moved the contents out of the array. Removing it leaves the head
            // that SceneFile keeps, and the iterator is invalid from here on.
            document->erase(objects);
            return std::make_shared<SceneFile>(std::move(*document), std::move(roots), file);
        }));
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    return std::static_pointer_cast<Sprite>(
        Cached(path, typeid(Sprite), ".png", [](const std::string& file) -> std::shared_ptr<Asset> {
            return std::make_shared<Sprite>(file);
        }));
}

std::shared_ptr<Asset> Resources::LoadData(std::string_view path, std::type_index type, MakeFn make,
                                           ReflectFn reflect) {
    // Capturing by reference is enough because Cached runs the function before it returns and does
    // not keep it.
    return Cached(path, type, ".json", [&](const std::string& file) -> std::shared_ptr<Asset> {
        const auto document = ReadObject(file, "an object of fields {...}");
        if (!document) return nullptr;
        std::shared_ptr<Asset> asset = make();
        // The result of the read is not tested: once the file holds an object, the asset is
        // returned and cached whatever its fields contain.
        JsonFieldReader(file, JsonFieldReader::Pass::kValues, nullptr, true)
            .Read(*document, [&](FieldVisitor& visitor) { reflect(*asset, visitor); });
        return asset;
    });
}

std::vector<GameObject*> Resources::LoadScene(std::string_view path) {
    // Tested first, so that without a world neither the file is read nor the fog changed.
    World* world = World::Current();
    if (!world) {
        Debug::LogEngineError("Resources: no world to load the scene \"" + std::string(path) +
                              "\" into");
        return {};
    }
    const std::shared_ptr<SceneFile> scene = LoadSceneFile(path);
    if (!scene) return {};
    SceneLook look;
    // The head is read as an object with the single field "renderSettings", whose value fills look
    // through its own Reflect. This runs on every call, even when the scene file comes from the
    // cache.
    JsonFieldReader(scene->file(), JsonFieldReader::Pass::kValues, nullptr, true)
        .Read(scene->head(), [&look](FieldVisitor& v) { v.Field("renderSettings", look); });
    // Must precede Build, which runs the creation steps, so that those already see the scene's
    // fog.
    look.Apply();
    return ObjectBuilder::Build(*world, scene->roots(), nullptr, scene->file(), true);
}

void Resources::SetRoot(std::string directory) {
    state().root = std::move(directory);
    // Keys hold paths relative to the root, so entries from the old directory would otherwise
    // answer for the new one.
    ClearCache();
}

const std::string& Resources::Root() {
    return state().root;
}

void Resources::ClearCache() {
    // Drops only the cache's own references; assets still held elsewhere stay alive, and a later
    // Load makes a separate object.
    state().cache.clear();
}

bool Resources::StaysInsideRoot(std::string_view path) {
    // The explicit length is needed because a view built from the bare literal would end at the
    // NUL and leave it out of the set.
    constexpr std::string_view kForbidden("\\:\0", 3);  // Windows separators, drives, NUL
    if (path.empty() || path.front() == '/' || path.find_first_of(kForbidden) != path.npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        // Whole segments are compared, so "a/../b" is refused but "a..b" passes. With no further
        // slash the segment runs to the end, and start then becomes size + 1, which ends the loop.
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace engine
