#pragma once
// An offscreen window with a current GL ES 3.0 context for GL tests. Tests that build
// one call SPRINT_GL_CONTEXT_OR_SKIP; without a driver they are skipped, not failed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"

namespace engine::test {

// A vertex shader of one triangle over the whole target, drawn with three vertices and
// no buffers.
inline constexpr const char* kFullScreenTriangle = R"(#version 300 es
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

class GlTestContext {
  public:
    // Null (with the reason in *error) when no context can be made here.
    static std::unique_ptr<GlTestContext> Open(int width, int height, std::string* error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // never a window on someone's desktop
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.visible = false;
        options.vsync = false;
        std::unique_ptr<Window> window = Window::Open(options, error);
        if (!window) return nullptr;
        return std::unique_ptr<GlTestContext>(new GlTestContext(std::move(window)));
    }

    Window& window() { return *window_; }
    int width() const { return window_->drawableWidth(); }
    int height() const { return window_->drawableHeight(); }

    // Origin bottom left, as GL reads it.
    Rgba Pixel(int x, int y) const {
        Rgba pixel;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }
    // Row-major from the bottom row, as GL reads it.
    std::vector<Rgba> Pixels() const {
        std::vector<Rgba> pixels(std::size_t(width()) * std::size_t(height()));
        glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

  private:
    explicit GlTestContext(std::unique_ptr<Window> window) : window_(std::move(window)) {}

    std::unique_ptr<Window> window_;
};

}  // namespace engine::test

// Declares `gl` (a GlTestContext&) in the test body, or skips the test.
#define SPRINT_GL_CONTEXT_OR_SKIP(gl, width, height)                                 \
    std::string gl##Error;                                                           \
    auto gl##Owner = ::engine::test::GlTestContext::Open(width, height, &gl##Error); \
    if (!gl##Owner) GTEST_SKIP() << "no GL ES 3.0 context: " << gl##Error;           \
    ::engine::test::GlTestContext& gl = *gl##Owner
