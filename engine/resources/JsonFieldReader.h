#pragma once
// Reads a JSON object into the fields a record lists in Reflect(FieldVisitor&). The one
// reader behind data assets, prefabs and scenes.
//
// Objects of a file reference each other by path, so a file is read in two passes: the
// value pass sets every plain value, record and asset; the reference pass, run once the
// whole file is built, sets only object references. Faults (a key that names no field, a
// value of the wrong kind, a reference that finds nothing) are reported one line each,
// naming the record, and leave the field as it was.
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
  public:
    enum class Pass { kValues, kRefs };
    // The object at a path from the top of the file, or null.
    using Resolver = std::function<GameObject*(std::string_view path)>;

    // where: how reports name the record, e.g. `file: object "A/B", component "Mover"`.
    // resolver: null where object references make no sense (data assets).
    // report false reads quietly (a prefab reports its faults on its first copy only).
    // `where` names the place in reports; it must outlive the reader (readers live
    // for one Read, so a temporary of the calling expression does).
    JsonFieldReader(std::string_view where, Pass pass, const Resolver* resolver, bool report);

    // Visits the fields that `reflect(visitor)` lists, reading them from `object`. In the
    // value pass every key that names no field is reported, except the `reserved` ones.
    template <class ReflectFn>
    void Read(const nlohmann::json& object, ReflectFn&& reflect,
              std::initializer_list<std::string_view> reserved = {}) {
        if (!object.is_object()) {
            Report("expects a JSON object");
            return;
        }
        Push(object, "");
        reflect(static_cast<FieldVisitor&>(*this));
        Pop(reserved);
    }

    // The string under `key` of a JSON object, or null when absent or not a string.
    static const std::string* StringAt(const nlohmann::json& value, std::string_view key);

    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, int& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, Vector2& value) override;
    void Value(std::string_view name, Vector3& value) override;
    void Value(std::string_view name, Color& value) override;
    void Value(std::string_view name, std::vector<std::string>& value) override;
    void Value(std::string_view name, std::vector<int>& value) override;
    void Value(std::string_view name, std::vector<float>& value) override;
    void ObjectRef(std::string_view name, ObjectSlot& slot) override;
    void ObjectList(std::string_view name, ObjectListSlot& slot) override;
    void AssetRef(std::string_view name, AssetSlot& slot) override;
    void AssetList(std::string_view name, AssetListSlot& slot) override;
    void StructList(std::string_view name, StructListSlot& slot) override;
    bool BeginStruct(std::string_view name) override;
    void EndStruct() override;

  private:
    struct Frame {
        const nlohmann::json* object;
        std::string prefix;                    // "stats." or "states[2]." for nested records
        std::vector<const std::string*> used;  // keys that named a field
    };

    template <class T>
    void ReadValue(std::string_view name, T& value);
    // The value of `name` in the current record, marked as used; null when absent.
    const nlohmann::json* Take(std::string_view name);
    // Sets one reference through `set` (false when the target lacks the component the
    // field holds). `set` is called exactly once, with null when nothing is found.
    void Bind(const std::string& name, const nlohmann::json& value,
              const std::function<bool(GameObject*)>& set);
    std::shared_ptr<Asset> LoadAsset(const std::string& name, const nlohmann::json& value,
                                     std::type_index type);
    void Push(const nlohmann::json& object, std::string prefix);
    void Pop(std::initializer_list<std::string_view> reserved = {});
    void Fail(std::string_view name, std::string_view problem);
    void Report(std::string_view problem) const;

    std::string_view where_;
    Pass pass_;
    const Resolver* resolver_;
    bool report_;
    std::vector<Frame> frames_;
};

}  // namespace engine
