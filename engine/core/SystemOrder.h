#pragma once
// The order in which the world's systems take their turn within each phase of a frame
// (World.cpp lists the phases). One list, so that where a new system runs relative to
// the others is decided here and nowhere else, for the game's systems too (named here by
// their role). Gaps leave room between neighbours.
namespace engine::SystemOrder {

inline constexpr int kUiEvents = 50;      // EventSystem: pointer events before Update
inline constexpr int kPhysics = 100;      // PhysicsWorld: trigger detection in each step
inline constexpr int kTweens = 200;       // TweenSystem
inline constexpr int kAdCallbacks = 250;  // the ad network's reports, after tweens
inline constexpr int kAdScreens = 260;    // the ads shown, once the frame's reports are in
inline constexpr int kAnimators = 300;    // AnimatorSystem
inline constexpr int kCameras = 900;      // CameraSystem: the cameras a renderer draws with

}  // namespace engine::SystemOrder
