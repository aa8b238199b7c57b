#pragma once
// Builds object templates into a world. One build holds a whole file: objects,
// components and their values first, then every object reference (paths start at the
// file's roots, so a reference may point anywhere in the file), then the creation
// steps, all before Build returns.
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {

class World;

class ObjectBuilder {
  public:
    // Returns the built roots, one per template. `parent` may be null. report false
    // keeps the faults of the copy quiet (a prefab reports them on its first copy).
    static std::vector<GameObject*> Build(World& world, std::span<const ObjectTemplate> roots,
                                          Transform* parent, const std::string& file, bool report);

  private:
    // A component (or a rect node) whose references wait for the whole file.
    struct Pending {
        Component* target;
        const nlohmann::json* fields;
        std::string where;
    };

    ObjectBuilder(World& world, const std::string& file, bool report);
    GameObject* BuildObject(const ObjectTemplate& object, Transform* parent,
                            const std::string& path);
    std::unique_ptr<Transform> MakeNode(const ObjectTemplate& object, const std::string& where);
    void ReadValues(Component& target, const nlohmann::json& fields, std::string where);
    void ResolveRefs();
    GameObject* Find(std::string_view path) const;
    // The first child of a built node by name, as Transform::Find picks it.
    Transform* Child(const Transform* node, std::string_view name) const;

    World& world_;
    const std::string& file_;
    bool report_;
    JsonFieldReader::Resolver resolver_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
    // Each built node's children by name, first one kept, so that resolving a
    // reference costs the same however many siblings its target has. Names are views
    // of the templates', which outlive the build.
    std::unordered_map<const Transform*, std::unordered_map<std::string_view, Transform*>>
        children_;
};

}  // namespace engine
