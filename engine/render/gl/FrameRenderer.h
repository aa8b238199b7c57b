#pragma once
// One frame of the current world on screen: the whole drawable cleared to black (the
// letterbox bars), then the 3D scene and the canvas drawn into the viewport that fits
// the logical screen (engine::Screen). Needs a current GL ES 3.0 context for its whole
// life. It only reads the scene. Its shader programs are kept in programFolder between
// launches (none is kept when it is empty).
#include <filesystem>
#include <string>

#include "engine/render/frame/Viewport.h"
#include "engine/render/gl/CanvasRenderer.h"
#include "engine/render/gl/FrameThrottle.h"
#include "engine/render/gl/ProgramCache.h"
#include "engine/render/gl/SceneRenderer.h"

namespace engine {

class FrameRenderer {
  public:
    explicit FrameRenderer(std::filesystem::path fontFile,
                           std::filesystem::path programFolder = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Drawable size in pixels; deltaSeconds moves what animates only on screen.
    void Draw(int drawableWidth, int drawableHeight, float deltaSeconds);
    // The area of the last Draw that the game fills.
    const Viewport& viewport() const { return viewport_; }
    // The drawable as drawn (call before the buffers are swapped) as a PNG file, top
    // row first. False with *error set when it cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string* error) const;

  private:
    ProgramCache programs_;  // before the renderers, which build their programs with it
    SceneRenderer scene_;
    CanvasRenderer canvas_;  // after scene_, which it draws the previews with
    FrameThrottle throttle_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    Viewport viewport_;
};

}  // namespace engine
