/*
 * Samples keyframed curves and maps playing time onto a clip. ClipTime first turns elapsed seconds
 * into a time within the clip, and Evaluate then blends the keys around such a time. The Reflect
 * methods name the fields through which clips are read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"

namespace engine {

void AnimationClip::Key::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
}

void AnimationClip::Curve::Reflect(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("property", property);
    v.Field("keys", keys);
}

Vector3 AnimationClip::Curve::Evaluate(float time) const {
    // Finds the first key strictly later than time. With keys at 0, 1 and 3, time 2 lies between
    // the last two and blends by 0.5; time 1 yields exactly the middle key.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& before = *(after - 1);
    const float span = after->time - before.time;
    const float blend = span > 0 ? (time - before.time) / span : 1.0f;
    return glm::mix(before.value, after->value, blend);
}

void AnimationClip::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("curves", curves);
}

float AnimationClip::ClipTime(float elapsed, bool loop) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(elapsed, length);
    return std::fmod(elapsed, length);
}

std::optional<AnimationClip::Property> AnimationClip::ParseProperty(std::string_view text) {
    if (text == "localPosition") return Property::LocalPosition;
    if (text == "localEulerAngles") return Property::LocalEulerAngles;
    if (text == "localScale") return Property::LocalScale;
    return std::nullopt;
}

}  // namespace engine
