#include "engine/platform/web/WebSaveFolder.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/Debug.h"

namespace {

std::function<void(bool)> pendingReady;
bool persistent = false;
// Found while loading, before the game's store was bound: told to it at its first flush.
std::string untoldFailure;

// The quick copy: every key of the store, a number for an integer and a string for a text.
std::string QuickCopy(const engine::PrefsStore& store) {
    nlohmann::json keys = nlohmann::json::object();
    for (const std::string& key : store.Keys()) {
        const auto value = store.Get(key);
        if (!value) continue;
        if (const auto* number = std::get_if<int32_t>(&*value))
            keys[key] = *number;
        else
            keys[key] = std::get<std::string>(*value);
    }
    return keys.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes a quick copy over the store loaded from IndexedDB: keys it holds take its
// value, keys it lacks were deleted after IndexedDB's copy was taken.
void RestoreQuickCopy(const std::string& copy) {
    const nlohmann::json keys = nlohmann::json::parse(copy, nullptr, false);
    if (!keys.is_object()) return;
    const auto store = engine::PrefsStore::OpenFile(engine::WebSaveFolder::kPath);
    for (const std::string& key : store->Keys()) {
        if (!keys.contains(key)) store->DeleteKey(key);
    }
    for (const auto& [key, value] : keys.items()) {
        if (value.is_number_integer())
            store->SetInt(key, value.get<int32_t>());
        else if (value.is_string())
            store->SetString(key, value.get<std::string>());
    }
}

// The bodies are JavaScript: clang-format would split their operators.
// clang-format off
// IDBFS aborts the whole program where there is no indexedDB at all, so that case is
// answered here. An open that never answers would leave the page waiting for good: it
// is tried twice, then the folder stays in memory.
EM_JS(void, MountAndLoad, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdir(folder);
    const loaded = (ok, error) => {
        let copy = "";
        try {
            if (ok) copy = localStorage.getItem("sprint-hurdles-quick:" + folder) || "";
        } catch (e) {}
        const keys = copy ? JSON.stringify(JSON.parse(copy).keys) : "";
        ccall("WebSaveFolderLoaded", null, ["number", "string", "string"], [ok, error, keys]);
    };
    if (typeof indexedDB === "undefined" || !indexedDB) {
        setTimeout(() => loaded(0, "no IndexedDB"));
        return;
    }
    const mount = () => {
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, (error) => {
            if (error) return loaded(0, String(error.message || error));
            // IDBFS never hears of a transaction aborted at commit, as a quota error is.
            const db = IDBFS.dbs[folder];
            const transaction = db.transaction;
            db.transaction = function() {
                const started = transaction.apply(db, arguments);
                started.addEventListener("abort", () => {
                    const state = Module.saveFlush;
                    if (state && state.finish) state.finish(started.error || new Error("the save was aborted"));
                });
                return started;
            };
            loaded(1, "");
        });
    };
    const probe = (attemptsLeft) => {
        let answered = false;
        const answer = (why) => {
            if (answered) return;
            answered = true;
            clearTimeout(timer);
            if (!why) mount();
            else if (attemptsLeft > 1) probe(attemptsLeft - 1);
            else loaded(0, why);
        };
        const timer = setTimeout(() => answer("IndexedDB did not answer"), 2500);
        try {
            const request = indexedDB.open(folder);
            request.onsuccess = () => {
                request.result.close();
                answer("");
            };
            request.onerror = (event) => {
                event.preventDefault();
                answer(String(request.error && request.error.message || "IndexedDB would not open"));
            };
        } catch (e) {
            answer(String(e.message || e));
        }
    };
    probe(2);
});

// The quick copy is written at once; the IndexedDB copy starts unless one runs or waits
// for a retry, which then copies this state too. A copy that IndexedDB took whole lets
// the quick copy go, unless a newer one replaced it meanwhile.
EM_JS(void, SyncToStore, (const char* path, const char* keys), {
    if (Module.savesStopped) return;
    const folder = UTF8ToString(path);
    const quickName = "sprint-hurdles-quick:" + folder;
    const state = Module.saveFlush || (Module.saveFlush = {
        running: false, again: false, failures: 0, finish: null, written: 0,
        session: Math.random().toString(36).slice(2),
    });
    state.token = state.session + ":" + ++state.written;
    try {
        localStorage.setItem(quickName, JSON.stringify({token: state.token, keys: JSON.parse(UTF8ToString(keys))}));
    } catch (e) {}
    if (state.running) {
        state.again = true;
        return;
    }
    const run = () => {
        state.running = true;
        state.again = false;
        const copied = state.token;
        let finished = false;
        const finish = (error) => {
            if (finished) return;
            finished = true;
            clearTimeout(watchdog);
            state.finish = null;
            if (error) {
                const why = error.name && error.message ? error.name + ": " + error.message : String(error.message || error);
                ccall("WebSaveFolderFlushFailed", null, ["string"], [why]);
                setTimeout(run, Math.min(30000, 1000 * Math.pow(2, state.failures++)));
                return;
            }
            state.failures = 0;
            try {
                const held = JSON.parse(localStorage.getItem(quickName) || "{}");
                if (held.token === copied && !state.again) localStorage.removeItem(quickName);
            } catch (e) {}
            if (state.again) run();
            else state.running = false;
        };
        state.finish = finish;
        const watchdog = setTimeout(() => finish(new Error("IndexedDB did not finish the save")), 10000);
        FS.syncfs(false, finish);
    };
    run();
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebSaveFolderLoaded(int ok, const char* error, const char* quickCopy) {
    persistent = ok != 0;
    if (!persistent) {
        untoldFailure = std::string("this browser keeps no saved data (") + error +
                        "); progress will not be saved this session";
    } else if (*quickCopy) {
        RestoreQuickCopy(quickCopy);
    }
    auto ready = std::move(pendingReady);
    ready(persistent);
}

EMSCRIPTEN_KEEPALIVE void WebSaveFolderFlushFailed(const char* error) {
    engine::PlayerPrefs::Store().NoteCopyFailure(
        std::string("cannot write saved data to the browser (") + error + "); trying again");
}
}

namespace engine {

void WebSaveFolder::Open(std::function<void(bool)> ready) {
    pendingReady = std::move(ready);
    MountAndLoad(kPath);
}

void WebSaveFolder::Flush() {
    if (!untoldFailure.empty())
        PlayerPrefs::Store().NoteCopyFailure(std::exchange(untoldFailure, {}));
    if (persistent) SyncToStore(kPath, QuickCopy(PlayerPrefs::Store()).c_str());
}

}  // namespace engine
