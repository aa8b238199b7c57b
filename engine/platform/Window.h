#pragma once
// An SDL2 window with a current GL ES 3.0 context. Works with any SDL video driver,
// including "offscreen" (EGL with no display), which tests and CI use.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Sprint Hurdles";
    int width = 540;  // window points; the drawable may be larger on high-DPI screens
    int height = 960;
    bool visible = true;
    bool vsync = true;
};

class Window {
  public:
    // Null when no window or no GL ES 3.0 context can be made; *error then says why.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SwapBuffers();
    // Size in GL pixels; changes when the window is resized.
    int drawableWidth() const;
    int drawableHeight() const;
    // Whether swaps wait for the display; when not, the caller paces its frames.
    bool hasVsync() const { return vsync_; }
    // No display shows the frames (SDL's offscreen or dummy driver).
    bool offscreen() const { return offscreen_; }
    SDL_Window* handle() const { return window_; }

  private:
    Window(SDL_Window* window, void* context, bool vsync, bool offscreen);

    SDL_Window* window_;
    void* context_;
    bool vsync_;
    bool offscreen_;
};

}  // namespace engine
