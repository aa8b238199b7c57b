#pragma once
// A clip of an animator controller: a name, a length and keyframed curves that pose
// nodes below the animator's own node. Clips are plain records inside their
// controller's asset, so one JSON file holds a whole controller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class FieldVisitor;

class AnimationClip {
  public:
    // Which local value of a node a curve drives.
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };

    struct Key {
        float time = 0;  // seconds from the clip's start
        Vector3 value{0, 0, 0};
        void Reflect(FieldVisitor& v);
    };

    struct Curve {
        // Node path below the animator's node ("Bip001/Bip001 Pelvis"); "" is that node.
        std::string path;
        // "localPosition", "localEulerAngles" (degrees) or "localScale".
        std::string property = "localEulerAngles";
        std::vector<Key> keys;  // ascending time

        void Reflect(FieldVisitor& v);
        // Held flat before the first key and after the last; linear in between.
        // The curve must have at least one key.
        Vector3 Evaluate(float time) const;
    };

    std::string name;
    float length = 1;  // seconds, > 0
    std::vector<Curve> curves;

    void Reflect(FieldVisitor& v);

    // Time within the clip for a state that has played `elapsed` seconds of it:
    // looping states wrap, others hold the last frame.
    float ClipTime(float elapsed, bool loop) const;

    // The property a curve's text names; nullopt when it names none.
    static std::optional<Property> ParseProperty(std::string_view text);
};

}  // namespace engine
