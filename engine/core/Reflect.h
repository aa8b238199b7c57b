/*
 * Turns a typed field into one call on an abstract visitor. Field() sorts the field's type at
 * compile time: plain values go straight to a Value overload, while references, assets and lists
 * are wrapped in a small slot object that hides the element type behind GameObject, Asset or an
 * index. The slots hold a reference to the field itself, so whatever a visitor sets through them
 * lands in the component at once. Nested records recurse, with the record's own Reflect called on
 * the same visitor.
 */
#pragma once
// Field reflection. A component (or a data asset, or a plain struct) lists its
// fields once in Reflect(FieldVisitor&); the same list serves loading from assets,
// the scenario driver's `Component.field` lookup and any other visitor. Each field
// kind reaches the visitor through one virtual entry; Field() picks it by type.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;

// A field that holds a scene object, its node or one of its components.
class ObjectSlot {
  public:
    virtual ~ObjectSlot() = default;
    virtual GameObject* Get() const = 0;
    // False when the target lacks the component the field wants.
    virtual bool Set(GameObject* target) = 0;
};

// The list counterpart of ObjectSlot. There is no way to replace one entry, so a visitor that
// writes clears the list and appends every target in order.
class ObjectListSlot {
  public:
    virtual ~ObjectListSlot() = default;
    virtual size_t Size() const = 0;
    virtual GameObject* Get(size_t index) const = 0;
    virtual void Clear() = 0;
    virtual bool Append(GameObject* target) = 0;
};

// A field that holds an asset by resource path.
class AssetSlot {
  public:
    virtual ~AssetSlot() = default;
    // The declared asset type of the field, known even while the field is null, so a visitor can
    // tell which kind of asset belongs there before it has one.
    virtual std::type_index Type() const = 0;
    virtual const Asset* Get() const = 0;
    virtual void Set(std::shared_ptr<Asset> asset) = 0;  // null when it has the wrong type
};

class AssetListSlot {
  public:
    virtual ~AssetListSlot() = default;
    virtual std::type_index Type() const = 0;
    virtual size_t Size() const = 0;
    virtual const Asset* Get(size_t index) const = 0;
    virtual void Clear() = 0;
    virtual void Append(std::shared_ptr<Asset> asset) = 0;
};

// A list of plain records that have their own Reflect.
class StructListSlot {
  public:
    virtual ~StructListSlot() = default;
    virtual size_t Size() const = 0;
    // Records are made here and filled by Visit afterwards, so a visitor that loads a list sets
    // its size first.
    virtual void Resize(size_t size) = 0;
    virtual void Visit(size_t index, FieldVisitor& visitor) = 0;
};

// True for a type whose Reflect accepts a FieldVisitor. It turns an unsupported field into a
// readable compile error in Field().
template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    // Values are passed by mutable reference, so the same call serves a visitor that reads the
    // field and one that overwrites it.
    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, int& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, Vector2& value) = 0;
    virtual void Value(std::string_view name, Vector3& value) = 0;
    virtual void Value(std::string_view name, Color& value) = 0;
    virtual void Value(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Value(std::string_view name, std::vector<int>& value) = 0;
    virtual void Value(std::string_view name, std::vector<float>& value) = 0;
    virtual void ObjectRef(std::string_view name, ObjectSlot& slot) = 0;
    virtual void ObjectList(std::string_view name, ObjectListSlot& slot) = 0;
    virtual void AssetRef(std::string_view name, AssetSlot& slot) = 0;
    virtual void AssetList(std::string_view name, AssetListSlot& slot) = 0;
    virtual void StructList(std::string_view name, StructListSlot& slot) = 0;
    // A nested record: its fields are visited inside BeginStruct/EndStruct.
    virtual bool BeginStruct(std::string_view name) = 0;
    // Called only after a BeginStruct that returned true, so a visitor that keeps a stack of names
    // pushes and pops evenly.
    virtual void EndStruct() = 0;

    template <class T>
    void Field(std::string_view name, T& value);
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
// Matches only pointers to Asset or a class derived from it. A shared_ptr to something else stays
// with the false case above and ends at a static_assert in Field().
template <class T>
requires std::is_base_of_v<Asset, T>
struct IsSharedAsset<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

// Finds in a node the object that a Ref<T> field wants: the node itself, its transform or a
// component. Returns null for a null node or when the node has no such part.
template <class T>
T* Resolve(GameObject* target) {
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return target;
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        // The cast matters for classes derived from Transform: a field of such a type stays null
        // when the node carries a plain Transform.
        return dynamic_cast<T*>(target->transform());
    } else {
        return target->GetComponent<T>();
    }
}

// The reverse of Resolve: visitors see only nodes, so a held component is reported as the
// GameObject it sits on.
template <class T>
GameObject* OwnerOf(T* held) {
    if (!held) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return held;
    } else {
        return held->gameObject();
    }
}

template <class T>
class RefSlot final : public ObjectSlot {
  public:
    explicit RefSlot(Ref<T>& field) : field_(field) {}
    // Ref::get() gives null for a destroyed target, so a dead reference looks the same as an empty
    // one.
    GameObject* Get() const override { return OwnerOf(field_.get()); }
    bool Set(GameObject* target) override {
        T* resolved = Resolve<T>(target);
        // Assigned even when nothing was resolved, so a failed Set leaves the field null rather
        // than on its old target.
        field_ = resolved;
        // A null target is a valid way to clear the field and counts as success. Only a real node
        // without a T gives false.
        return resolved || !target;
    }

  private:
    Ref<T>& field_;
};

template <class T>
class RefListSlot final : public ObjectListSlot {
  public:
    explicit RefListSlot(std::vector<Ref<T>>& field) : field_(field) {}
    size_t Size() const override { return field_.size(); }
    GameObject* Get(size_t index) const override {
        return index < field_.size() ? OwnerOf(field_[index].get()) : nullptr;
    }
    void Clear() override { field_.clear(); }
    bool Append(GameObject* target) override {
        T* resolved = Resolve<T>(target);
        // An unresolved target still takes a place as null, which keeps later entries at their
        // positions: appending A, a node without a T, then B gives A, null, B, with B still at
        // index 2.
        field_.push_back(resolved);
        return resolved || !target;
    }

  private:
    std::vector<Ref<T>>& field_;
};

template <class T>
class SharedAssetSlot final : public AssetSlot {
  public:
    explicit SharedAssetSlot(std::shared_ptr<T>& field) : field_(field) {}
    std::type_index Type() const override { return typeid(T); }
    const Asset* Get() const override { return field_.get(); }
    void Set(std::shared_ptr<Asset> asset) override {
        // A pointer of another asset type casts to null, so the field never holds an asset of the
        // wrong class. The old asset is released either way.
        field_ = std::dynamic_pointer_cast<T>(std::move(asset));
    }

  private:
    std::shared_ptr<T>& field_;
};

template <class T>
class SharedAssetListSlot final : public AssetListSlot {
  public:
    explicit SharedAssetListSlot(std::vector<std::shared_ptr<T>>& field) : field_(field) {}
    std::type_index Type() const override { return typeid(T); }
    size_t Size() const override { return field_.size(); }
    const Asset* Get(size_t index) const override {
        return index < field_.size() ? field_[index].get() : nullptr;
    }
    void Clear() override { field_.clear(); }
    void Append(std::shared_ptr<Asset> asset) override {
        // As with object lists, an asset of the wrong type is stored as null and not skipped, so
        // Size() matches the number of Append calls since Clear().
        field_.push_back(std::dynamic_pointer_cast<T>(std::move(asset)));
    }

  private:
    std::vector<std::shared_ptr<T>>& field_;
};

template <class T>
class RecordListSlot final : public StructListSlot {
  public:
    explicit RecordListSlot(std::vector<T>& field) : field_(field) {}
    size_t Size() const override { return field_.size(); }
    // Existing records up to the new size keep their values and added ones start from T's
    // defaults, so fields a visitor leaves alone retain those.
    void Resize(size_t size) override { field_.resize(size); }
    // The index is not checked here, unlike in the other list slots: the caller must keep it below
    // Size().
    void Visit(size_t index, FieldVisitor& visitor) override { field_[index].Reflect(visitor); }

  private:
    std::vector<T>& field_;
};

}  // namespace detail

// The order of the branches matters. Vectors of strings, ints and floats are caught with the plain
// values, before the general vector branch, which would demand a Reflect from their elements.
template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        // The visitor works on an int copy, so the result has to be cast back. If the enum holds 1
        // and the visitor writes 2, the field becomes the enumerator with value 2.
        int number = static_cast<int>(value);
        Value(name, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                         std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Color> || std::is_same_v<T, std::vector<std::string>> ||
                         std::is_same_v<T, std::vector<int>> ||
                         std::is_same_v<T, std::vector<float>>) {
        Value(name, value);
    } else if constexpr (detail::IsRef<T>::value) {
        // The slot lives on the stack for this one call, so a visitor must not keep its address
        // for later; the same holds for the slots below.
        detail::RefSlot<typename detail::IsRef<T>::Target> slot(value);
        ObjectRef(name, slot);
    } else if constexpr (detail::IsSharedAsset<T>::value) {
        detail::SharedAssetSlot<typename detail::IsSharedAsset<T>::Target> slot(value);
        AssetRef(name, slot);
    } else if constexpr (detail::IsVector<T>::value) {
        using Element = typename detail::IsVector<T>::Element;
        if constexpr (detail::IsRef<Element>::value) {
            detail::RefListSlot<typename detail::IsRef<Element>::Target> slot(value);
            ObjectList(name, slot);
        } else if constexpr (detail::IsSharedAsset<Element>::value) {
            detail::SharedAssetListSlot<typename detail::IsSharedAsset<Element>::Target> slot(
                value);
            AssetList(name, slot);
        } else {
            // Lists of bools or enums stop here too, since their elements have no Reflect.
            static_assert(Reflectable<Element>, "unsupported list element type");
            detail::RecordListSlot<Element> slot(value);
            StructList(name, slot);
        }
    } else {
        static_assert(Reflectable<T>, "unsupported field type");
        // A visitor that returns false skips the whole record, and none of its fields are
        // reported.
        if (BeginStruct(name)) {
            value.Reflect(*this);
            EndStruct();
        }
    }
}

// A visitor that ignores every field; derive and override only what you need.
class FieldVisitorBase : public FieldVisitor {
  public:
    // A derived class that declares one Value hides the other overloads under its own name.
    // Field() is unaffected, because it calls them through FieldVisitor.
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Vector2&) override {}
    void Value(std::string_view, Vector3&) override {}
    void Value(std::string_view, Color&) override {}
    void Value(std::string_view, std::vector<std::string>&) override {}
    void Value(std::string_view, std::vector<int>&) override {}
    void Value(std::string_view, std::vector<float>&) override {}
    void ObjectRef(std::string_view, ObjectSlot&) override {}
    void ObjectList(std::string_view, ObjectListSlot&) override {}
    void AssetRef(std::string_view, AssetSlot&) override {}
    void AssetList(std::string_view, AssetListSlot&) override {}
    void StructList(std::string_view, StructListSlot&) override {}
    // Nested records are skipped by default. A derived visitor that wants their fields must
    // override this to return true.
    bool BeginStruct(std::string_view) override { return false; }
    void EndStruct() override {}
};

}  // namespace engine
