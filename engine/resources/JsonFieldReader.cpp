/*
 * Turns JSON values into typed fields as a record's reflection function names them one by one. A
 * field visit looks up its key through Take in the top entry of frames_, a stack with one frame
 * per open record; Take also notes the key, so that Pop can report the keys no field asked for.
 * Plain values then go through a Convert overload, object references through Bind and assets
 * through LoadAsset. Both passes walk the same fields, but kValues writes values and assets while
 * kRefs writes object references only. Problems pass through Report, which stays silent when
 * report_ is false.
 */
#include "engine/resources/JsonFieldReader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/resources/AssetRegistry.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

using nlohmann::json;

bool Convert(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// Accepts a number by its value, not by its spelling: 3.0 gives 3, while 3.5 and 2147483648 are
// refused.
bool Convert(const json& j, int& out) {
    if (!j.is_number()) return false;
    const double number = j.get<double>();
    // The range check has to come before the casts below, since converting an out-of-range double
    // to int is undefined.
    if (number != std::trunc(number) || number < INT_MIN || number > INT_MAX) return false;
    out = j.is_number_float() ? static_cast<int>(number) : static_cast<int>(j.get<int64_t>());
    return true;
}

bool Convert(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

bool Convert(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// A list of exactly `count` numbers (or `count - 1`, when `optionalLast` says so).
bool ConvertFloats(const json& j, float* out, size_t count, bool optionalLast = false) {
    // With count 4 and optionalLast set, lists of 3 or 4 items pass; without it only 4 do.
    if (!j.is_array() || (j.size() != count && !(optionalLast && j.size() == count - 1)))
        return false;
    // Checks every item before writing any, so a list such as [1, "a"] leaves out untouched.
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

// Writes y through a pointer to x, so Vector2 must keep the two as adjacent floats in this order.
// Vector3 and Color depend on their layout in the same way.
bool Convert(const json& j, Vector2& out) {
    return ConvertFloats(j, &out.x, 2);
}
bool Convert(const json& j, Vector3& out) {
    return ConvertFloats(j, &out.x, 3);
}

bool Convert(const json& j, Color& out) {
    if (j.is_string()) {
        const auto parsed = Color::ParseHtmlString(j.get_ref<const std::string&>());
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
    // Reads into a local because a three-item list writes only r, g and b: going straight to out
    // would keep the alpha of the old colour instead of 1.
    Color color;  // alpha stays 1 when [r, g, b]
    if (!ConvertFloats(j, &color.r, 4, true)) return false;
    out = color;
    return true;
}

// Converts item by item through the overload for T. One bad item rejects the whole list, and out
// is replaced only once all have converted.
template <class T>
bool Convert(const json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!Convert(j[i], items[i])) return false;
    }
    out = std::move(items);
    return true;
}

// Gives the text that ReadValue hands to Fail when Convert refuses a value. A field type without a
// branch here still compiles and gets the general wording at the end, so a new Convert overload
// should come with its own line.
template <class T>
const char* Expected() {
    if constexpr (std::is_same_v<T, bool>) return "expects true or false";
    if constexpr (std::is_same_v<T, int>) return "expects a whole number";
    if constexpr (std::is_same_v<T, float>) return "expects a number";
    if constexpr (std::is_same_v<T, std::string>) return "expects a string";
    if constexpr (std::is_same_v<T, Vector2>) return "expects [x, y]";
    if constexpr (std::is_same_v<T, Vector3>) return "expects [x, y, z]";
    if constexpr (std::is_same_v<T, Color>) return "expects \"#RRGGBBAA\" or [r, g, b, a]";
    if constexpr (std::is_same_v<T, std::vector<std::string>>) return "expects a list of strings";
    if constexpr (std::is_same_v<T, std::vector<int>>) return "expects a list of whole numbers";
    if constexpr (std::is_same_v<T, std::vector<float>>) return "expects a list of numbers";
    return "has the wrong kind of value";
}

std::string Indexed(std::string_view name, size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

}  // namespace

// The result points into value itself, so it holds only while that JSON is neither changed, moved
// from nor destroyed.
const std::string* JsonFieldReader::StringAt(const json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    const auto found = value.find(key);
    return found != value.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                      : nullptr;
}

JsonFieldReader::JsonFieldReader(std::string_view where, Pass pass, const Resolver* resolver,
                                 bool report)
    : where_(where), pass_(pass), resolver_(resolver), report_(report) {}

// Shared body of the Value overloads. An absent key is no fault: the field keeps the value it had,
// which is how defaults survive.
template <class T>
void JsonFieldReader::ReadValue(std::string_view name, T& value) {
    // Take comes before the pass check because it also marks the key as used.
    const json* found = Take(name);
    if (!found || pass_ != Pass::kValues) return;
    if (!Convert(*found, value)) Fail(name, Expected<T>());
}

void JsonFieldReader::Value(std::string_view name, bool& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, int& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, float& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, std::string& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, Vector2& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, Vector3& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, Color& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, std::vector<std::string>& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, std::vector<int>& value) {
    ReadValue(name, value);
}
void JsonFieldReader::Value(std::string_view name, std::vector<float>& value) {
    ReadValue(name, value);
}

// In the value pass the field is only marked as known, so that Pop does not report it; the target
// may not be built yet. The slot is set in the reference pass.
void JsonFieldReader::ObjectRef(std::string_view name, ObjectSlot& slot) {
    const json* found = Take(name);
    if (!found) return;
    if (!resolver_) {
        // Both passes could reach this point, so the fault is tied to one of them to be reported
        // once.
        if (pass_ == Pass::kValues)
            Fail(name, "holds an object, which only scenes and prefabs can");
        return;
    }
    if (pass_ != Pass::kRefs) return;
    Bind(std::string(name), *found, [&](GameObject* target) { return slot.Set(target); });
}

void JsonFieldReader::ObjectList(std::string_view name, ObjectListSlot& slot) {
    const json* found = Take(name);
    if (!found) return;
    if (!resolver_) {
        if (pass_ == Pass::kValues) Fail(name, "holds objects, which only scenes and prefabs can");
        return;
    }
    if (pass_ != Pass::kRefs) return;
    if (!found->is_array()) {
        Fail(name, "expects a list of {\"ref\": \"path\"}");
        return;
    }
    // Cleared only after the list check, so a value of the wrong kind keeps the old contents. Bind
    // then calls Append once per item, passing null for one that finds nothing: three items with a
    // missing middle one still make three calls in file order.
    slot.Clear();
    for (size_t i = 0; i < found->size(); ++i)
        Bind(Indexed(name, i), (*found)[i],
             [&](GameObject* target) { return slot.Append(target); });
}

void JsonFieldReader::Bind(const std::string& name, const json& value,
                           const std::function<bool(GameObject*)>& set) {
    // An explicit null is a valid way to empty a reference, so it is not reported.
    if (value.is_null()) {
        set(nullptr);
        return;
    }
    const std::string* path = StringAt(value, "ref");
    if (!path) {
        Fail(name, "expects {\"ref\": \"path\"} or null");
        set(nullptr);
        return;
    }
    // Reached only in the reference pass and after the callers have checked resolver_, so the
    // dereference needs no test here.
    GameObject* target = (*resolver_)(*path);
    if (!target) {
        Fail(name, "refers to \"" + *path + "\", which is not in this file");
        set(nullptr);
    } else if (!set(target)) {
        Fail(name, "refers to \"" + *path + "\", which lacks the component the field holds");
    }
}

// Assets do not depend on the objects of the file, so they are loaded in the value pass already.
// LoadAsset gives null on a fault, and that null is set in the slot.
void JsonFieldReader::AssetRef(std::string_view name, AssetSlot& slot) {
    const json* found = Take(name);
    if (!found || pass_ != Pass::kValues) return;
    slot.Set(LoadAsset(std::string(name), *found, slot.Type()));
}

void JsonFieldReader::AssetList(std::string_view name, AssetListSlot& slot) {
    const json* found = Take(name);
    if (!found || pass_ != Pass::kValues) return;
    if (!found->is_array()) {
        Fail(name, "expects a list of {\"asset\": \"path\"}");
        return;
    }
    slot.Clear();
    for (size_t i = 0; i < found->size(); ++i)
        slot.Append(LoadAsset(Indexed(name, i), (*found)[i], slot.Type()));
}

// Each way to fail has its own message and ends in null; a JSON null gives the same result without
// a message.
std::shared_ptr<Asset> JsonFieldReader::LoadAsset(const std::string& name, const json& value,
                                                  std::type_index type) {
    if (value.is_null()) return nullptr;
    const std::string* path = StringAt(value, "asset");
    if (!path) {
        Fail(name, "expects {\"asset\": \"path\"} or null");
        return nullptr;
    }
    // Asked before Load so that a type without a loader is told apart from an asset that failed to
    // load.
    if (!AssetRegistry::Has(type)) {
        Fail(name, std::string("holds an asset type that has no loader (") + type.name() + ")");
        return nullptr;
    }
    auto asset = AssetRegistry::Load(type, *path);
    if (!asset) Fail(name, "names the asset \"" + *path + "\", which could not be loaded");
    return asset;
}

// Runs in both passes, because records can hold plain values as well as object references.
void JsonFieldReader::StructList(std::string_view name, StructListSlot& slot) {
    const json* found = Take(name);
    if (!found) return;
    if (!found->is_array()) {
        if (pass_ == Pass::kValues) Fail(name, "expects a list of records");
        return;
    }
    // The reference pass revisits the records the value pass made; it never resizes.
    if (pass_ == Pass::kValues) slot.Resize(found->size());
    // The smaller size bounds the loop, so neither the slot nor the JSON list is indexed past its
    // end if the two differ in the reference pass.
    const size_t count = std::min(slot.Size(), found->size());
    for (size_t i = 0; i < count; ++i) {
        const json& record = (*found)[i];
        if (!record.is_object()) {
            if (pass_ == Pass::kValues) Fail(Indexed(name, i), "expects a record {...}");
            // A skipped entry keeps its place, so record i still belongs to item i of the JSON
            // list in both passes.
            continue;
        }
        // Prefixes add up with depth: item 2 of "states" inside "stats" gets "stats.states[2].",
        // and a field "speed" in it is reported as "stats.states[2].speed".
        Push(record, frames_.back().prefix + Indexed(name, i) + ".");
        slot.Visit(i, *this);
        Pop();
    }
}

// A frame is pushed only when this returns true, so EndStruct belongs to that case alone; calling
// it after false would pop the enclosing record.
bool JsonFieldReader::BeginStruct(std::string_view name) {
    const json* found = Take(name);
    if (!found) return false;
    if (!found->is_object()) {
        if (pass_ == Pass::kValues) Fail(name, "expects a record {...}");
        return false;
    }
    Push(*found, frames_.back().prefix + std::string(name) + ".");
    return true;
}

void JsonFieldReader::EndStruct() {
    Pop();
}

// Needs an open frame, which Read pushes before any field is visited.
const json* JsonFieldReader::Take(std::string_view name) {
    Frame& frame = frames_.back();
    const auto found = frame.object->find(name);
    if (found == frame.object->end()) return nullptr;
    // Stores the address of the key inside the JSON object, not a copy, so the object must stay
    // unchanged until its frame is popped.
    frame.used.push_back(&found.key());
    return &*found;
}

void JsonFieldReader::Push(const json& object, std::string prefix) {
    frames_.push_back(Frame{&object, std::move(prefix), {}});
}

// Closes the current record and, in the value pass, reports the keys that Take never saw. Nested
// records pass no reserved names, so a key such as "type" is excused only at the top level.
void JsonFieldReader::Pop(std::initializer_list<std::string_view> reserved) {
    const Frame& frame = frames_.back();
    if (pass_ == Pass::kValues && report_) {
        for (auto it = frame.object->begin(); it != frame.object->end(); ++it) {
            const std::string& key = it.key();
            // Used keys are matched by address, as Take stored pointers to these same keys;
            // reserved names are matched by text.
            const bool known =
                std::find(frame.used.begin(), frame.used.end(), &key) != frame.used.end() ||
                std::find(reserved.begin(), reserved.end(), key) != reserved.end();
            if (!known) Report("unknown field \"" + frame.prefix + key + "\"");
        }
    }
    // Comes last because frame refers to the entry removed here.
    frames_.pop_back();
}

// Builds the full field name from the current frame, so it must be called while the record that
// holds the field is still on top.
void JsonFieldReader::Fail(std::string_view name, std::string_view problem) {
    Report("field \"" + frames_.back().prefix + std::string(name) + "\" " + std::string(problem));
}

void JsonFieldReader::Report(std::string_view problem) const {
    if (report_) Debug::LogEngineError(std::string(where_) + ": " + std::string(problem));
}

}  // namespace engine
