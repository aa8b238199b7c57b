#include "engine/platform/web/BrowserHooks.h"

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

// SDL keeps its AudioContext in Module.SDL2.audioContext once the device is open.
// Emscripten's own resume tries once per kind of event; some phones only let a touch's
// end start sound, so this keeps trying until it runs. The body is JavaScript:
// clang-format would split its operators.
// clang-format off
EM_JS(void, ResumeAudioOnFirstUse, (), {
    const events = ["touchstart", "touchend", "mousedown", "keydown"];
    const resume = function() {
        const context = Module.SDL2 ? Module.SDL2.audioContext : undefined;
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
