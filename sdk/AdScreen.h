#pragma once
// The simulated ads as the player sees them: UI on a canvas above every other one.
// While a banner is shown, a strip along the bottom edge of the screen; while a
// full-screen ad (interstitial or rewarded video) is on screen, an opaque cover of the
// whole screen that names the ad's kind and, once the ad's close time has passed, a
// close button that closes it. The cover is a raycast target on the topmost canvas, so
// nothing of the game beneath it gets the pointer while it is up.
//
// A world system, made when an ad is registered with a scene object of the world
// (SimulatedAd::Register): its widgets are built there, outside the frame's walk of
// the systems, and then follow SdkState every frame, after the SDK's reports, so an ad
// shown or closed in a frame is drawn so in that frame. It shows only the ads
// registered in its own world. Main thread only.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace sdk {

class AdScreen : public engine::WorldSystem {
  public:
    static constexpr int kOrder = engine::SystemOrder::kAdScreens;
    static constexpr int kSortingOrder = 30000;  // above every canvas of the game
    static constexpr float kBannerHeight = 150;  // canvas units: 50 points on a phone
    static constexpr const char* kCanvasName = "AdScreen";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kCoverName = "AdCover";
    static constexpr const char* kCloseName = "AdCloseBtn";

    // Builds the widgets in `world` the first time; later calls do nothing.
    void Build(engine::World& world);
    void Advance(float scaledDelta, float unscaledDelta) override;

  private:
    void Follow();
    void FitToScreen() const;

    engine::World* world_ = nullptr;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> cover_;
    engine::Ref<engine::Text> kindLabel_;
    engine::Ref<engine::GameObject> close_;
    double now_ = 0;
    double shownAt_ = 0;
    const void* shown_ = nullptr;  // the full-screen ad the cover was last raised for
};

}  // namespace sdk
