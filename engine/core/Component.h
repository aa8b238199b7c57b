#pragma once
// A behaviour attached to a GameObject. The world calls the hooks below in the frame
// order written down in World.cpp; a component never gets a frame or physics step
// before its Start.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class FieldVisitor;
struct PointerEventData;

// Which per-frame hooks a component type overrides, so that the frame loop walks only
// the components that have work in each phase. Worked out from the type at compile
// time; a component whose type is unknown (or hides its overrides) gets all of them.
enum FrameHook : uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
constexpr uint8_t kAllFrameHooks = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Disabled components get no hooks; Enable/Disable hooks fire only while the
    // object is active in the hierarchy.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Creation and start order: lower first; equal orders keep scene-file order.
    virtual int ExecutionOrder() const { return 0; }
    // Fields settable from assets and reachable by the scenario driver.
    virtual void Reflect(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // The app went to the background (true: focus lost, hidden, minimised) or came
    // back (false). No frame runs while it is away.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Timed sequences owned by this component; they stop when it is destroyed or its
    // object is deactivated.
    void StartCoroutine(std::string name, Coroutine routine);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    // A delayed call on scaled time, cancellable by name.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Set before the component is attached (AddComponent and the registry do it).
    void SetFrameHooks(uint8_t hooks) { frameHooks_ = hooks; }

  private:
    friend class GameObject;
    friend class World;
    uint8_t frameHooks_ = kAllFrameHooks;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int64_t sequence_ = 0;  // creation order, breaks ties of ExecutionOrder
};

// A hook counts as absent only when the type visibly inherits Component's own.
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires { &T::Update; } ||
                  !std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        hooks |= kUpdateHook;
    if constexpr (!requires { &T::FixedUpdate; } ||
                  !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= kFixedUpdateHook;
    if constexpr (!requires { &T::LateUpdate; } ||
                  !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= kLateUpdateHook;
    return hooks;
}

}  // namespace engine
