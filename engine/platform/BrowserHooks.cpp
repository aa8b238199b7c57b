#include "engine/platform/BrowserHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include "engine/services/Haptics.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

// emscripten_vibrate reports, and does nothing, where navigator.vibrate is missing.
void Vibrate(int milliseconds) {
    emscripten_vibrate(milliseconds);
}

// SDL keeps its AudioContext in SDL2.audioContext once the device is open. The body is
// JavaScript: clang-format would split its operators.
// clang-format off
EM_JS(void, ResumeAudioOnFirstUse, (), {
    const events = ["touchstart", "touchend", "mousedown", "keydown"];
    const resume = function() {
        const context = typeof SDL2 !== "undefined" ? SDL2.audioContext : undefined;
        if (context && context.state === "suspended") context.resume();
        if (!context || context.state !== "suspended")
            events.forEach(function(name) { document.removeEventListener(name, resume, true); });
    };
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
});
// clang-format on

}  // namespace

void InstallBrowserHooks() {
    Haptics::SetVibrator(&Vibrate);
    ResumeAudioOnFirstUse();
}

#else

void InstallBrowserHooks() {}

#endif

}  // namespace engine
