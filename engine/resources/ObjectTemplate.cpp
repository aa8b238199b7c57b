/*
 * Parses the JSON of one object and its descendants into a tree of templates. Each level reads its
 * plain fields through JsonFieldReader, then takes "rect", "components" and "children" apart by
 * hand. Component and rect fields are moved out of the source unread, as they can only be read
 * once there is a component to hold them. One Budget is passed by reference through the whole
 * recursion and bounds the number of objects. A fault is logged and costs only the part it
 * concerns.
 */
#include "engine/resources/ObjectTemplate.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

using nlohmann::json;

// Names an object by its place in the tree: "B" under "A" gives "A/B", and a nameless child of "A"
// gives "A/".
std::string ObjectPath(const json& object, const std::string& parentPath) {
    const std::string* name = JsonFieldReader::StringAt(object, "name");
    const std::string own = name ? *name : std::string();
    return parentPath.empty() ? own : parentPath + "/" + own;
}

// Keeps the usable entries in file order and drops the others with a report, so the templates it
// fills hold only type names that were registered at that time.
void ParseComponents(json& list, const std::string& where,
                     std::vector<ObjectTemplate::ComponentEntry>& into) {
    if (!list.is_array()) {
        Debug::LogEngineError(where + ": \"components\" expects a list");
        return;
    }
    for (json& entry : list) {
        const std::string* type = JsonFieldReader::StringAt(entry, "type");
        if (!type) {
            Debug::LogEngineError(where + ": a component entry needs {\"type\": \"Name\", ...}");
            continue;
        }
        if (!ComponentRegistry::Has(*type)) {
            Debug::LogEngineError(where + ": unknown component type \"" + *type + "\"");
            continue;
        }
        // A flag of the wrong kind is reported but does not drop the component, which then stays
        // enabled.
        bool enabled = true;
        if (const auto flag = entry.find("enabled"); flag != entry.end()) {
            if (flag->is_boolean())
                enabled = flag->get<bool>();
            else
                Debug::LogEngineError(where + ", component \"" + *type +
                                      "\": field \"enabled\" expects true or false");
        }
        // Copied before the entry is moved, because type points at a string inside that entry.
        std::string name = *type;
        into.push_back({std::move(name), enabled, std::move(entry)});
    }
}

}  // namespace

// The names given here are the JSON keys. A plain field left out would never be read, and its key
// would be reported as unknown.
void ObjectTemplate::Reflect(FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("tag", tag);
    visitor.Field("active", active);
    visitor.Field("position", position);
    visitor.Field("rotation", rotation);
    visitor.Field("scale", scale);
}

ObjectTemplate ObjectTemplate::Parse(json&& object, const std::string& file,
                                     const std::string& parentPath) {
    Budget budget;
    return Parse(std::move(object), file, parentPath, 0, budget);
}

ObjectTemplate ObjectTemplate::Parse(json&& object, const std::string& file,
                                     const std::string& parentPath, size_t depth, Budget& budget) {
    ObjectTemplate parsed;
    // Counts every entry, even one that turns out not to be an object. The count cannot drop below
    // zero in the recursion, because the loop over the children stops at 0.
    --budget.objects;
    if (!object.is_object()) {
        Debug::LogEngineError(
            file + ": " +
            (parentPath.empty() ? std::string("a root") : "a child of \"" + parentPath + "\"") +
            " is not an object {...}");
        // Returns a template with default values, which the caller keeps like any other, so a bad
        // child still takes its place in the list.
        return parsed;
    }
    const std::string path = ObjectPath(object, parentPath);
    const std::string where = file + ": object \"" + path + "\"";
    // Templates have no object references of their own, hence the null resolver. The three keys
    // excused here are handled below.
    JsonFieldReader(where, JsonFieldReader::Pass::kValues, nullptr, true)
        .Read(object, [&](FieldVisitor& v) { parsed.Reflect(v); },
              {"components", "children", "rect"});

    // True asks for a rect node without fields, while an object asks for one and supplies them.
    // Even an empty {} sets rect, and its fields are then not null, so ObjectBuilder still reads
    // them.
    if (const auto rect = object.find("rect"); rect != object.end()) {
        if (rect->is_boolean()) {
            parsed.rect = rect->get<bool>();
        } else if (rect->is_object()) {
            parsed.rect = true;
            parsed.rectFields = std::move(*rect);
        } else {
            Debug::LogEngineError(where +
                                  ": \"rect\" expects true, false or the node's fields {...}");
        }
    }
    if (const auto components = object.find("components"); components != object.end())
        ParseComponents(*components, where, parsed.components);
    if (const auto children = object.find("children"); children != object.end()) {
        if (children->is_array()) {
            for (json& child : *children) {
                // The root has depth 0, so a limit of 3 would keep depths 0, 1 and 2. Checking
                // before the recursion also bounds the call stack.
                if (budget.objects == 0 || depth + 1 >= kMaxDepth) {
                    // The exchange returns the old flag, so the message appears once per Budget,
                    // however many lists are cut short.
                    if (!std::exchange(budget.reported, true))
                        Debug::LogEngineError(
                            where + ": the file holds more than " + std::to_string(kMaxObjects) +
                            " objects or nests them deeper than " + std::to_string(kMaxDepth) +
                            " levels; the rest are left out");
                    // Ends this list only. When the object count is used up, the lists further up
                    // stop at the same test; when only the depth was reached, they go on with
                    // their next child.
                    break;
                }
                parsed.children.push_back(Parse(std::move(child), file, path, depth + 1, budget));
            }
        } else {
            Debug::LogEngineError(where + ": \"children\" expects a list");
        }
    }
    return parsed;
}

}  // namespace engine
