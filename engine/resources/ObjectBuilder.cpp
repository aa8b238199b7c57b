/*
 * Creates game objects from parsed templates in two stages. BuildObject works down the tree, and
 * ReadValues fills each node or component with plain values and queues it in pending_. Once all
 * roots exist, ResolveRefs reads the queued fields again for object references, which Find looks
 * up through roots_ and the children_ index. The queue and the index point into the templates, so
 * these must stay alive and unchanged until Build returns.
 */
#include "engine/resources/ObjectBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"

namespace engine {

// The resolver captures this, and file_ is only a reference, so the builder has to stay where it
// was made and must not outlive the file name.
ObjectBuilder::ObjectBuilder(World& world, const std::string& file, bool report)
    : world_(world),
      file_(file),
      report_(report),
      resolver_([this](std::string_view path) { return Find(path); }) {}

std::vector<GameObject*> ObjectBuilder::Build(World& world, std::span<const ObjectTemplate> roots,
                                              Transform* parent, const std::string& file,
                                              bool report) {
    ObjectBuilder builder(world, file, report);
    world.BeginBuild();
    for (const ObjectTemplate& root : roots)
        builder.roots_.push_back(builder.BuildObject(root, parent, root.name));
    // Needs roots_ to be complete, since a reference in the first root may name an object in the
    // last. It also comes before EndBuild, so that references are set by then.
    builder.ResolveRefs();
    world.EndBuild();
    return builder.roots_;
}

GameObject* ObjectBuilder::BuildObject(const ObjectTemplate& object, Transform* parent,
                                       const std::string& path) {
    const std::string where = file_ + ": object \"" + path + "\"";
    GameObject* built = world_.CreateGameObjectWith(object.name, MakeNode(object, where), parent);
    built->SetTag(object.tag);
    // Before its children exist, so the change has nothing below it to walk.
    if (!object.active) built->SetActive(false);
    Transform* node = built->transform();
    node->SetLocalPosition(object.position);
    node->SetLocalEulerAngles(object.rotation);
    node->SetLocalScale(object.scale);
    // Read after the template's own position, rotation and scale, so a rect field that sets the
    // same thing wins.
    if (!object.rectFields.is_null()) ReadValues(*node, object.rectFields, where + ", rect");
    for (const ObjectTemplate::ComponentEntry& entry : object.components) {
        Component* added = built->AddComponent(ComponentRegistry::Create(entry.type));
        if (!entry.enabled) added->SetEnabled(false);
        ReadValues(*added, entry.fields, where + ", component \"" + entry.type + "\"");
    }
    if (object.children.empty()) return built;
    // This reference stays valid although the recursion below adds entries to children_: an
    // unordered_map does not move its elements when it grows.
    auto& byName = children_[node];
    byName.reserve(object.children.size());
    // A child with a repeated name is still built, but emplace keeps the first one in the index,
    // so paths lead to that one.
    for (const ObjectTemplate& child : object.children)
        byName.emplace(child.name, BuildObject(child, node, path + "/" + child.name)->transform());
    return built;
}

std::unique_ptr<Transform> ObjectBuilder::MakeNode(const ObjectTemplate& object,
                                                   const std::string& where) {
    if (!object.rect) return std::make_unique<Transform>();
    // The UI layer registers its node type by name; the engine core does not know it.
    std::unique_ptr<Component> made = ComponentRegistry::Create("RectTransform");
    // Ownership moves over only when the cast succeeds. Otherwise made destroys the component on
    // return, and a null result from Create also ends in the plain node.
    if (dynamic_cast<Transform*>(made.get()))
        return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
    if (report_)
        Debug::LogEngineError(where + ": no RectTransform type is registered; built a plain node");
    return std::make_unique<Transform>();
}

// The keys "type" and "enabled" are excused here because ParseComponents has already used them and
// leaves them in the entry.
void ObjectBuilder::ReadValues(Component& target, const nlohmann::json& fields, std::string where) {
    JsonFieldReader(where, JsonFieldReader::Pass::kValues, &resolver_, report_)
        .Read(fields, [&](FieldVisitor& v) { target.Reflect(v); }, {"type", "enabled"});
    // The text is moved only now, because the reader above holds just a view of it.
    pending_.push_back({&target, &fields, std::move(where)});
}

void ObjectBuilder::ResolveRefs() {
    for (const Pending& entry : pending_) {
        JsonFieldReader(entry.where, JsonFieldReader::Pass::kRefs, &resolver_, report_)
            .Read(*entry.fields, [&](FieldVisitor& v) { entry.target->Reflect(v); });
    }
}

// For "A/B/C" it picks root A, then steps to B and C. Empty steps are skipped, so "A//B" equals
// "A/B" and "A/" is the root itself. If the walk fails under one root, the next root of that name
// is tried; below the roots only the first child of a name is followed.
GameObject* ObjectBuilder::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name: each is tried in turn, as before any index existed.
    for (GameObject* root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        const Transform* node = root->transform();
        for (std::string_view rest = path.substr(slash + 1); node && !rest.empty();) {
            const size_t next = rest.find('/');
            const std::string_view step = rest.substr(0, next);
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
            if (!step.empty()) node = Child(node, step);
        }
        if (node) return node->gameObject();
    }
    return nullptr;
}

Transform* ObjectBuilder::Child(const Transform* node, std::string_view name) const {
    const auto children = children_.find(node);
    // BuildObject makes no entry for a node without children, so a missing entry just means that
    // the step finds nothing.
    if (children == children_.end()) return nullptr;
    const auto found = children->second.find(name);
    return found == children->second.end() ? nullptr : found->second;
}

}  // namespace engine
