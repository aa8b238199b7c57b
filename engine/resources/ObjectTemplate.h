#pragma once
// The parsed form of one object of a prefab or scene file, children included: what
// Instantiate and LoadScene build from. Component fields stay JSON until an object is
// built, because only a live component knows its fields.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class FieldVisitor;

struct ObjectTemplate {
    struct ComponentEntry {
        std::string type;  // a ComponentRegistry name
        bool enabled = true;
        nlohmann::json fields;  // the entry as written; "type" and "enabled" are not fields
    };

    std::string name;
    std::string tag;
    bool active = true;
    bool rect = false;          // the node is a RectTransform
    nlohmann::json rectFields;  // null, or the RectTransform's own fields
    Vector3 position{0, 0, 0};  // local
    Vector3 rotation{0, 0, 0};  // local Euler angles, degrees
    Vector3 scale{1, 1, 1};
    std::vector<ComponentEntry> components;
    std::vector<ObjectTemplate> children;

    // The plain keys of an object; components, children and rect are read by Parse.
    void Reflect(FieldVisitor& visitor);

    // What one file may hold: enough for any layout, few enough that a damaged file
    // cannot fill memory or the stack. Objects past either limit are left out, with
    // one error line.
    static constexpr size_t kMaxObjects = 250000;
    static constexpr size_t kMaxDepth = 200;

    // Parses one object and its children, taking the component entries out of `object`
    // rather than copying them. Faults are reported, naming `file` and the object, and
    // skipped: an unknown component type drops that component.
    // parentPath: the path of the parent inside the file, "" for a root.
    static ObjectTemplate Parse(nlohmann::json&& object, const std::string& file,
                                const std::string& parentPath = "");

  private:
    struct Budget {
        size_t objects = kMaxObjects;
        bool reported = false;
    };
    static ObjectTemplate Parse(nlohmann::json&& object, const std::string& file,
                                const std::string& parentPath, size_t depth, Budget& budget);
};

}  // namespace engine
