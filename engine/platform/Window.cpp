/*
 * Opens an SDL window with an OpenGL ES context and ties the lifetime of both to one object. Open
 * starts video once per process, requests the context attributes, creates the window and then the
 * context, and settles vsync last, because the swap interval applies to the current context. Each
 * failing step releases what that call had made before returning null.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine {

namespace {

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// Must run before SDL_CreateWindow: SDL picks the window's pixel format from these attributes, so
// setting them later would not affect it.
void RequestGlEs3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Offscreen surfaces accept a swap interval but never wait for a display.
bool DriverHasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

// Video and the GL driver stay loaded for the life of the process once started: a
// driver is slow to load, and unloading it would leave the driver's own bookkeeping
// in unmapped code.
bool StartVideoOnce(std::string* error) {
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = SdlError("cannot start SDL video");
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        *error = SdlError("cannot load the OpenGL ES driver");
        // Undoes the successful init above. As started is still false, a later Open tries both
        // steps again from the beginning. The error text is taken first, before the shutdown can
        // replace it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    if (!StartVideoOnce(error)) return nullptr;
    RequestGlEs3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        *error = SdlError("cannot open a window");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        *error = SdlError("cannot create an OpenGL ES 3.0 context");
        SDL_DestroyWindow(window);
        return nullptr;
    }
    const bool offscreen = !DriverHasDisplay();
    // True only if vsync was asked for, the driver has a display and SDL accepted the interval. A
    // refusal therefore reports false, and the caller knows to pace its own frames.
    const bool vsync = options.vsync && !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<Window>(new Window(window, context, vsync, offscreen));
}

Window::Window(SDL_Window* window, void* context, bool vsync, bool offscreen)
    : window_(window), context_(context), vsync_(vsync), offscreen_(offscreen) {}

Window::~Window() {
    // The context goes first, while the window it was created for still exists. Video itself stays
    // up for the next Open.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

int Window::drawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return width;
}

int Window::drawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return height;
}

}  // namespace engine
