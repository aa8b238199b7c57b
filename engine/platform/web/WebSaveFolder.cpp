#include "engine/platform/web/WebSaveFolder.h"

#include <emscripten.h>

#include "engine/services/Debug.h"

namespace {

std::function<void(bool)> pendingReady;
bool persistent = false;
bool flushFailureLogged = false;

// clang-format off
// IDBFS aborts the whole program where there is no indexedDB at all, so that case
// is answered here and the folder stays a plain one in memory.
EM_JS(void, MountAndLoad, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdir(folder);
    if (typeof indexedDB === "undefined" || !indexedDB) {
        setTimeout(() => ccall("WebSaveFolderLoaded", null, ["number", "string"],
                               [0, "no IndexedDB"]));
        return;
    }
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, (error) => {
        ccall("WebSaveFolderLoaded", null, ["number", "string"],
              [error ? 0 : 1, error ? String(error.message || error) : ""]);
    });
});

// A flush asked for during another only marks it to run again when that one ends.
EM_JS(void, SyncToStore, (), {
    const state = Module.saveFlush || (Module.saveFlush = {running: false, again: false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    const done = (error) => {
        if (error) ccall("WebSaveFolderFlushFailed", null, ["string"], [String(error.message || error)]);
        if (state.again) {
            state.again = false;
            FS.syncfs(false, done);
        } else {
            state.running = false;
        }
    };
    FS.syncfs(false, done);
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebSaveFolderLoaded(int ok, const char* error) {
    persistent = ok != 0;
    if (!persistent) {
        engine::Debug::LogError(std::string("PlayerPrefs: this browser keeps no saved data (") +
                                error + "); progress will not be saved this session");
    }
    auto ready = std::move(pendingReady);
    ready(persistent);
}

EMSCRIPTEN_KEEPALIVE void WebSaveFolderFlushFailed(const char* error) {
    if (flushFailureLogged) return;
    flushFailureLogged = true;
    engine::Debug::LogError(std::string("PlayerPrefs: cannot write saved data to the browser (") +
                            error + ")");
}
}

namespace engine {

void WebSaveFolder::Open(std::function<void(bool)> ready) {
    pendingReady = std::move(ready);
    MountAndLoad(kPath);
}

void WebSaveFolder::Flush() {
    if (persistent) SyncToStore();
}

}  // namespace engine
