#pragma once
// A service of the world that takes part in the frame loop (physics, UI events,
// tweens, animators; the frame is drawn after the loop, by the front end). Systems are
// created on first use and run in the order of their kOrder within each phase; every
// kOrder comes from SystemOrder.h.
namespace engine {

class Component;

class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // After every FixedUpdate of one physics step.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Before Update: pointer events to widgets.
    virtual void PointerEvents() {}
    // After timed sequences have resumed: tweens, the ad SDK's queue, animators. Called
    // at time scale 0 too; a system that runs on scaled time stands still by itself.
    virtual void Advance(float /*scaledDelta*/, float /*unscaledDelta*/) {}
    // A component is about to be freed; drop any pointer to it.
    virtual void Forget(Component&) {}
};

}  // namespace engine
