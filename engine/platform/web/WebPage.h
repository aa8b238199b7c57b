#pragma once
// The page around the game on the web. Emscripten only; main thread.
#include <functional>
#include <string>

namespace engine {

class WebPage {
  public:
    // Calls `hidden` when the page is hidden (another tab, the home screen, a locked
    // phone) or is being left. It runs inside the browser's event, before the page
    // stops giving animation frames: the last chance to pause and save.
    static void OnHidden(std::function<void()> hidden);
    // Tells the page that the game's first frame is on screen (Module.onFirstFrame).
    static void FirstFrameShown();
    // Puts a plain-text message in the canvas's place (the page's showMessage).
    static void ShowMessage(const std::string& text);
};

}  // namespace engine
