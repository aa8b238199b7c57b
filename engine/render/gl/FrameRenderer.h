#pragma once
// One frame of a world on screen: the whole drawable cleared to black (the letterbox
// bars), then the 3D scene and the canvas drawn into the viewport that fits the logical
// screen (engine::Screen). Needs a current GL ES 3.0 context for its whole life. It only
// reads the scene. Its shader programs are kept in programFolder between launches (none
// is kept when it is empty).
//
// The GL state lives in the implementation, so that a front end holding a renderer
// never sees a GL header.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

class FrameRenderer {
  public:
    explicit FrameRenderer(std::filesystem::path fontFile,
                           std::filesystem::path programFolder = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Drawable size in pixels; deltaSeconds moves what animates only on screen.
    void Draw(const World& world, int drawableWidth, int drawableHeight, float deltaSeconds);
    // The drawable as drawn (call before the buffers are swapped) as a PNG file, top
    // row first. False with *error set when it cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string* error) const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
