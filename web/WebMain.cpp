// The web page's game: the window front end's loop turned by emscripten's main loop on
// the browser's animation frames, which pace it (no cap of our own). Saved progress
// lives in the IndexedDB-backed folder: loaded before the game starts, and written
// back at the end of any frame that committed a write (so every save point of the
// game reaches IndexedDB within a frame) and whenever the page is hidden.
#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/LaunchAssets.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/web/BrowserHooks.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebSaveFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"
#include "web/WebProbe.h"

namespace {

// Where the page's .data puts the assets.
constexpr const char* kAssetRoot = "/assets";

struct WebGame {
    std::unique_ptr<WindowFrontEnd> frontEnd;
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<GameSession> session;
    engine::FramePacer pacer{false};
    uint64_t flushedWrites = 0;
    bool shown = false;
};
WebGame* game = nullptr;

void FlushIfWritten() {
    const uint64_t writes = engine::PlayerPrefs::Store().committedWrites();
    if (writes == game->flushedWrites) return;
    game->flushedWrites = writes;
    engine::WebSaveFolder::Flush();
}

void Frame() {
    game->frontEnd->PlayTurn(*game->session, game->pacer);
    FlushIfWritten();
    if (!game->shown && !game->frontEnd->paused()) {
        game->shown = true;
        engine::WebPage::FirstFrameShown();
    }
}

// The page stops giving frames once hidden, and may never come back: pause now (the
// window's hidden event is already queued), then the session's final save point, so
// a race's held writes reach IndexedDB too. A failure shows on the ready screen.
void Hidden() {
    game->frontEnd->TakeEvents(*game->session);
    if (const std::string unsaved = game->session->SaveProgress(); !unsaved.empty())
        engine::Debug::LogError("sprint-hurdles: " + unsaved);
    engine::WebSaveFolder::Flush();
}

void Start(bool) {
    game->session =
        std::make_unique<GameSession>(GameSession::Config{engine::WebSaveFolder::kPath, {}, true});
    game->flushedWrites = engine::PlayerPrefs::Store().committedWrites();
    // A damaged store may have been moved aside for a fresh one: IndexedDB keeps both.
    engine::WebSaveFolder::Flush();
    WebProbe::Attach(*game->session);
    engine::WebPage::OnHidden(Hidden);
    emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

int main() {
    engine::Resources::SetRoot(kAssetRoot);
    engine::Random::InitState(static_cast<uint32_t>(emscripten_get_now()));
    WebProbe::StartLog();
    // Without these a game would start and never race, or never end a race.
    if (const auto fault = LaunchAssets::Refuse()) {
        engine::WebPage::ShowMessage("Sprint Hurdles cannot start the game: " + *fault + ".");
        return 1;
    }
    game = new WebGame;
    std::ostringstream error;
    game->frontEnd = WindowFrontEnd::Open({}, error);
    if (!game->frontEnd) {
        engine::Debug::LogError(error.str());
        engine::WebPage::ShowMessage("Sprint Hurdles could not start WebGL 2 in this browser.");
        return 1;
    }
    game->audio = WindowFrontEnd::OpenAudio();
    engine::InstallBrowserHooks();
    engine::WebSaveFolder::Open(Start);
    return 0;
}
