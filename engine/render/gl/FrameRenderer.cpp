/*
 * Draws a frame into the current framebuffer and can save it as a PNG. Draw clears, draws the
 * scene, then the canvas, then lets the throttle wait, and remembers the drawable's size. WritePng
 * reads back that many pixels, so it has to follow a Draw. FrameRenderer only forwards to Impl,
 * which owns the program cache and both renderers.
 */
#include "engine/render/gl/FrameRenderer.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/frame/Viewport.h"
#include "engine/render/gl/CanvasRenderer.h"
#include "engine/render/gl/FrameThrottle.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ProgramCache.h"
#include "engine/render/gl/SceneRenderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

// Members are destroyed in reverse order, so the canvas renderer goes before the scene renderer
// and the cache it was given.
class FrameRenderer::Impl {
  public:
    Impl(const std::filesystem::path& fontFile, std::filesystem::path programFolder)
        : programs_(std::move(programFolder)),
          scene_(&programs_),
          canvas_(fontFile.string(), scene_, &programs_) {}

    void Draw(const World& world, int drawableWidth, int drawableHeight, float deltaSeconds);
    bool WritePng(const std::filesystem::path& file, std::string* error) const;

  private:
    ProgramCache programs_;  // before the renderers, which build their programs with it
    SceneRenderer scene_;
    CanvasRenderer canvas_;  // after scene_, which it draws the previews with
    FrameThrottle throttle_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

void FrameRenderer::Impl::Draw(const World& world, int drawableWidth, int drawableHeight,
                               float deltaSeconds) {
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    const Viewport viewport =
        FitViewport(drawableWidth, drawableHeight, Screen::width(), Screen::height());
    // glClear obeys the scissor box, and the last canvas batch of the previous frame can leave one
    // enabled; the clear would then miss the rest of the drawable.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(world, viewport, deltaSeconds);
    canvas_.Draw(world, viewport);
    // Comes last because the throttle's fence must follow all the commands of this frame.
    throttle_.FrameIssued();
}

namespace {

// Every write checked, the close too (a full disk often says so only then); a file
// left half-written is removed, so no empty picture stands for a screenshot.
bool WriteFile(const std::filesystem::path& file, const unsigned char* bytes, std::size_t size,
               std::string* error) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        *error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(bytes, 1, size, out) == size && std::fflush(out) == 0;
    // Saved before fclose, which may set errno itself. When the write went well and only the close
    // failed, the message uses the errno of the close.
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (wrote && closed) return true;
    *error = "cannot write " + file.string() + ": " + std::strerror(wrote ? errno : writeError);
    std::error_code ignored;
    // Only a regular file is removed, so a failed write to a device such as /dev/full does not
    // delete the device.
    if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
    return false;
}

}  // namespace

bool FrameRenderer::Impl::WritePng(const std::filesystem::path& file, std::string* error) const {
    // The size comes from the last Draw, not from the caller; both are 0 until then.
    const int width = drawableWidth_, height = drawableHeight_;
    if (width <= 0 || height <= 0) {
        *error = "no frame has been drawn yet";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row; PNG starts at the top. The pixels are opaque on
    // screen whatever alpha the drawing left behind.
    std::vector<std::uint8_t> image(pixels.size());
    // With a height of 3, row 0 as read goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image[row * static_cast<std::size_t>(height - 1 - y)],
                    &pixels[row * static_cast<std::size_t>(y)], row);
    for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
    int size = 0;
    unsigned char* png =
        stbi_write_png_to_mem(image.data(), static_cast<int>(row), width, height, 4, &size);
    // A null png skips WriteFile and gets its message below; otherwise WriteFile has set *error
    // itself if it failed. The encoder allocated the buffer, so it is freed here on both paths.
    const bool written = png && WriteFile(file, png, static_cast<std::size_t>(size), error);
    STBIW_FREE(png);
    if (!png) *error = "cannot encode the frame";
    return written;
}

FrameRenderer::FrameRenderer(std::filesystem::path fontFile, std::filesystem::path programFolder)
    : impl_(std::make_unique<Impl>(fontFile, std::move(programFolder))) {}

// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Draw(const World& world, int drawableWidth, int drawableHeight,
                         float deltaSeconds) {
    impl_->Draw(world, drawableWidth, drawableHeight, deltaSeconds);
}

bool FrameRenderer::WritePng(const std::filesystem::path& file, std::string* error) const {
    return impl_->WritePng(file, error);
}

}  // namespace engine
