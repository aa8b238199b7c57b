/*
 * Wraps one parsed object tree and builds live copies of it by handing ObjectBuilder a span of one
 * template, so the single root that comes back is the copy.
 */
#include "engine/resources/Prefab.h"

#include <span>
#include <utility>

#include "engine/core/World.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/services/Debug.h"

namespace engine {

Prefab::Prefab(std::unique_ptr<ObjectTemplate> root, std::string file)
    : root_(std::move(root)), file_(std::move(file)) {}

// Defined here because the header only declares ObjectTemplate, and unique_ptr needs the complete
// type to delete it.
Prefab::~Prefab() = default;

const std::string& Prefab::name() const {
    return root_->name;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    World* world = parent ? &parent->gameObject()->world() : World::Current();
    if (!world) {
        Debug::LogEngineError("Instantiate \"" + prefab.path() +
                              "\": there is no world to build in");
        return nullptr;
    }
    // exchange returns the old flag, so the first build gets true and later ones false. A call
    // that stopped for lack of a world leaves the flag untouched.
    const bool report = !std::exchange(prefab.faultsReported_, true);
    const auto roots = ObjectBuilder::Build(*world, std::span(prefab.root_.get(), 1), parent,
                                            prefab.file(), report);
    return roots.front();
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

}  // namespace engine
