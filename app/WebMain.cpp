// The web page's game: emscripten's main loop on the browser's animation frames. The
// saved progress lives in the IndexedDB-backed folder, loaded before the game starts
// and written back at the end of any frame that committed a write.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/StateReport.h"
#include "engine/input/Input.h"
#include "engine/platform/WebSaveFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"

namespace {

// Where the page's .data puts the assets.
constexpr const char* kAssetRoot = "/assets";

struct WebGame {
    StateReport report;  // first, so it holds every log line of the start
    std::unique_ptr<GameSession> session;
    uint64_t flushedWrites = 0;
    std::string lastState;
};
WebGame* game = nullptr;

void FlushIfWritten() {
    const uint64_t writes = engine::PlayerPrefs::Store().committedWrites();
    if (writes == game->flushedWrites) return;
    game->flushedWrites = writes;
    engine::WebSaveFolder::Flush();
}

void Frame() {
    game->session->Step();
    FlushIfWritten();
}

void Start(bool) {
    game->session =
        std::make_unique<GameSession>(GameSession::Config{engine::WebSaveFolder::kPath, {}});
    game->flushedWrites = engine::PlayerPrefs::Store().committedWrites();
    emscripten_set_main_loop(Frame, 0, false);
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebStateReport() {
    game->lastState = game->session ? game->report.TakeLine() : "null";
    return game->lastState.c_str();
}

int main() {
    engine::Resources::SetRoot(kAssetRoot);
    engine::Random::InitState(static_cast<uint32_t>(emscripten_get_now()));
    game = new WebGame;
    engine::WebSaveFolder::Open(Start);
    return 0;
}
