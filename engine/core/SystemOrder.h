#pragma once
// The order in which the world's systems take their turn within each phase of a frame
// (World.cpp lists the phases). One list, so that where a new system runs relative to
// the others is decided here and nowhere else, for the game's systems too (named here by
// their role). Gaps leave room between neighbours.
namespace engine::SystemOrder {

inline constexpr int kUiEvents = 50;  // EventSystem: pointer events before Update
inline constexpr int kPhysics = 100;  // PhysicsWorld: trigger detection in each step
inline constexpr int kTweens = 200;   // TweenSystem
// Slots for the layers above the engine, which the engine does not name.
inline constexpr int kServiceCallbacks = 250;  // an outside service's queued reports (the ad
                                               // SDK's): after tweens, before animators
inline constexpr int kServiceScreens = 260;    // what shows those reports, in the same frame
inline constexpr int kAnimators = 300;         // AnimatorSystem
inline constexpr int kCameras = 900;           // CameraSystem: the cameras a renderer draws with

}  // namespace engine::SystemOrder
