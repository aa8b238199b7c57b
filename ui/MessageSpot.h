#pragma once
// Where the "no video" message goes: beside the button that asked for the video, so
// the answer appears where the player is looking. Below the button when that keeps
// clear of the button's shown neighbours and of the banner's band at the bottom,
// else above it; kept inside the canvas's width either way.
namespace engine {
class GameObject;
}  // namespace engine

class MessageSpot {
  public:
    // Canvas units between the button and the message; the banner's band below.
    static constexpr float kGap = 8;
    static constexpr float kBannerTop = -800;
    // Kept this far inside the canvas's sides, clear of a frame drawn to its edges.
    static constexpr float kSideMargin = 40;

    MessageSpot() = delete;

    static void PlaceBeside(engine::GameObject& message, const engine::GameObject& asker);
};
