/*
 * Carries calls between the engine and the page's JavaScript: inline scripts go out, and the
 * page's hide events come back through an exported C function to one stored callback.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

namespace {

std::function<void()> onHidden;

// clang-format off
EM_JS(void, ListenForHidden, (), {
    const hidden = () => ccall("WebPageHidden", null, [], []);
    document.addEventListener("visibilitychange", () => { if (document.hidden) hidden(); });
    // Some phones leave a page without a visibility change.
    window.addEventListener("pagehide", hidden);
});
EM_JS(void, ShowPageMessage, (const char* text), {
    if (typeof showMessage === "function") showMessage(UTF8ToString(text));
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void WebPageHidden() {
    // Leaving the page can raise both events, so the callback may run twice.
    if (onHidden) onHidden();
}

namespace engine {

void WebPage::OnHidden(std::function<void()> hidden) {
    // Replacing a callback that is set adds no second pair of listeners.
    const bool first = !onHidden;
    onHidden = std::move(hidden);
    if (first) ListenForHidden();
}

void WebPage::FirstFrameShown() {
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

void WebPage::ShowMessage(const std::string& text) {
    ShowPageMessage(text.c_str());
}

}  // namespace engine
