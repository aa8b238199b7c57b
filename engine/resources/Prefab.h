#pragma once
// A template of one object tree, loaded from assets/<path>.json by Resources::Load<Prefab>.
// Instantiate builds a fresh copy from it each time; the template itself never changes.
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

class GameObject;
class Transform;
struct ObjectTemplate;

class Prefab : public Asset {
  public:
    // file: the JSON file it was parsed from, for reports.
    Prefab(std::unique_ptr<ObjectTemplate> root, std::string file);
    ~Prefab() override;

    // The root object's name, which every copy keeps.
    const std::string& name() const;
    const std::string& file() const { return file_; }
    const ObjectTemplate& root() const { return *root_; }

  private:
    friend GameObject* Instantiate(const Prefab& prefab, Transform* parent);
    std::unique_ptr<ObjectTemplate> root_;
    std::string file_;
    // Faults of a copy (unknown fields, dangling refs) are the same for every copy:
    // reported on the first only.
    mutable bool faultsReported_ = false;
};

// Builds a copy of the prefab under `parent` (null: a root of the current world) and
// returns its root. The copy keeps the prefab's local position, rotation and scale
// relative to the parent, and the root keeps the prefab's name (no suffix). Objects
// are built inside one World build, so the creation steps (Awake, OnEnable) of every
// active object run before this returns, in file order within execution order. Null
// when there is no current world.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Null for a null prefab (a failed Load), so callers may chain the two.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);

}  // namespace engine
