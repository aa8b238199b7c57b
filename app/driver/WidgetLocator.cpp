/*
 * Turns a script's widget word into a scene object, either by object name or through a reflected
 * field of a component. Find chooses the route, and both routes walk the world with FindInWorld,
 * which stops at the first match. For a field, a FieldReader is handed to the component's Reflect
 * and records what it saw; FindByField then turns that record into the object or into the
 * ScriptError that fits. Nothing is kept between calls.
 */
#include "app/driver/WidgetLocator.h"

#include <charconv>
#include <optional>
#include <string>

#include "app/driver/ScriptError.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace {

using engine::GameObject;

// Visits every object in hierarchy order until `visit` returns true; returns that object.
template <class Visit>
GameObject* FindInHierarchy(GameObject& object, Visit& visit) {
    // The parent is tested before its children, so of two matches in one branch the outer one
    // wins.
    if (visit(object)) return &object;
    for (engine::Transform* child : object.transform()->children())
        if (GameObject* found = FindInHierarchy(*child->gameObject(), visit)) return found;
    return nullptr;
}

template <class Visit>
GameObject* FindInWorld(const engine::World& world, Visit visit) {
    for (GameObject* root : world.RootObjects())
        if (GameObject* found = FindInHierarchy(*root, visit)) return found;
    return nullptr;
}

// Reads one object-holding field by name.
class FieldReader final : public engine::FieldVisitorBase {
  public:
    // The name is kept as a view, so the reader must not outlive the widget text it was cut from.
    FieldReader(std::string_view name, std::optional<size_t> index) : name_(name), index_(index) {}

    void ObjectRef(std::string_view name, engine::ObjectSlot& slot) override {
        if (name != name_) return;
        found = true;
        GameObject* node = slot.Get();
        // Without an index the node itself is the answer. An unset node also ends here, with size
        // left empty, so that it is reported as not set rather than as a bad index.
        if (!index_ || !node) {
            target = node;
            return;
        }
        // Recorded before the bounds test: with 3 children, index 3 leaves target null and size 3,
        // which becomes the out of range message.
        size = static_cast<size_t>(node->transform()->childCount());
        if (*index_ < *size)
            target = node->transform()->GetChild(static_cast<int>(*index_))->gameObject();
    }
    void ObjectList(std::string_view name, engine::ObjectListSlot& slot) override {
        if (name != name_) return;
        found = true;
        isList = true;
        size = slot.Size();
        if (index_ && *index_ < *size) target = slot.Get(*index_);
    }

    bool found = false;
    bool isList = false;
    std::optional<size_t> size;  // entries or children, when an index was looked up
    GameObject* target = nullptr;

  private:
    std::string_view name_;
    std::optional<size_t> index_;
};

struct FieldPath {
    std::string_view name;
    std::optional<size_t> index;
};

// "field" or "field[i]".
FieldPath ParseFieldPath(std::string_view widget, std::string_view text) {
    const size_t open = text.find('[');
    if (open == std::string_view::npos) return {text, std::nullopt};
    // Drops the last character, which is checked to be ']' only below. "items[12]" has open 5 and
    // length 9, so 2 characters, "12", are taken. For "items[" the count wraps round to a huge
    // value, but substr clamps it to the empty rest and the line is refused as a bad index.
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    size_t index = 0;
    // The index is unsigned, so from_chars refuses a minus sign, and a number too big for size_t
    // is an error too.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (text.back() != ']' || digits.empty() || error != std::errc() ||
        end != digits.data() + digits.size())
        throw ScriptError("widget " + std::string(widget) + ": bad index");
    return {text.substr(0, open), index};
}

}  // namespace

GameObject* WidgetLocator::Find(std::string_view widget) const {
    const size_t dot = widget.find('.');
    // A dot alone does not make a field path: when the part before it is no registered component,
    // the whole word is looked up as an object name.
    if (dot != std::string_view::npos && engine::ComponentRegistry::Has(widget.substr(0, dot)))
        return FindByField(widget, widget.substr(0, dot), widget.substr(dot + 1));
    return FindByName(widget);
}

GameObject* WidgetLocator::FindByName(std::string_view name) const {
    const auto named = [name](const GameObject& o) { return o.IsAlive() && o.name() == name; };
    // Two passes over the world, so that a shown object wins over a hidden one of the same name
    // that comes earlier in the hierarchy.
    if (GameObject* shown = FindInWorld(
            world_, [&](const GameObject& o) { return o.activeInHierarchy() && named(o); }))
        return shown;
    if (GameObject* hidden = FindInWorld(world_, named)) return hidden;
    throw ScriptError("unknown widget " + std::string(name));
}

GameObject* WidgetLocator::FindByField(std::string_view widget, std::string_view component,
                                       std::string_view field) const {
    const FieldPath path = ParseFieldPath(widget, field);
    engine::Component* holder = nullptr;
    // The object returned is not needed; the walk is run for holder, which the lambda sets just
    // before it stops the search.
    FindInWorld(world_, [&](const GameObject& o) {
        // Returning false passes over this object only; the walk still goes on to its children.
        if (!o.activeInHierarchy()) return false;
        for (const auto& c : o.components()) {
            if (c->IsAlive() && engine::ComponentRegistry::NameOf(*c) == component) {
                holder = c.get();
                return true;
            }
        }
        return false;
    });
    const std::string name(widget);
    if (!holder)
        throw ScriptError("unknown widget " + name + ": no " + std::string(component) +
                          " is shown");
    FieldReader reader(path.name, path.index);
    holder->Reflect(reader);
    if (!reader.found)
        throw ScriptError("unknown widget " + name + ": " + std::string(component) +
                          " has no object field " + std::string(path.name));
    // Has to come before the size test: a list read without an index has a size but no target, and
    // would be reported as out of range.
    if (reader.isList && !path.index)
        throw ScriptError("widget " + name + " is a list: add [index]");
    if (reader.size && !reader.target)
        throw ScriptError("widget " + name + ": index out of range (size " +
                          std::to_string(*reader.size) + ")");
    // What is left is a node field read without trouble that holds no object.
    if (!reader.target) throw ScriptError("widget " + name + " is not set");
    return reader.target;
}
