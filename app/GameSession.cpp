#include "app/GameSession.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"

namespace {

// The race scene, into the current world (the session's new one). Its load errors go
// into the exception, since a headless run shows the log only in `state` lines.
void LoadRaceScene(engine::World&) {
    const auto capture = std::make_shared<engine::LogCapture>();
    engine::Debug::AddSink(capture);
    const bool loaded = !engine::Resources::LoadScene(GameSession::kRaceScene).empty();
    engine::Debug::RemoveSink(capture);
    if (loaded) return;
    std::string why;
    for (const engine::LogEntry& entry : capture->entries()) why += ": " + entry.text;
    throw std::runtime_error("the scene " + std::string(GameSession::kRaceScene) + " did not load" +
                             why);
}

}  // namespace

GameSession::GameSession(Config config) : config_(std::move(config)) {
    store_ = engine::PrefsStore::OpenFile(config_.dataDir);
    engine::PlayerPrefs::Bind(store_);
    world_ = std::make_unique<engine::World>();
    engine::Screen::SetSize(config_.screenWidth, config_.screenHeight);
    world_->GetSystem<engine::AnimatorSystem>().SetPosesApplied(config_.drawn);
    engine::Audio::ReportSilence();
    try {
        (config_.buildScene ? config_.buildScene : LoadRaceScene)(*world_);
    } catch (...) {
        // No destructor runs for a half-made session: leave nothing bound behind.
        world_.reset();
        engine::PlayerPrefs::Bind(nullptr);
        throw;
    }
}

GameSession::~GameSession() {
    // The game's music ends with it; the next launch starts its own.
    engine::Audio::StopMusic();
    world_.reset();
    engine::PlayerPrefs::Bind(nullptr);
}

std::string GameSession::SaveProgress() {
    store_->Checkpoint();
    if (!store_->HasUnsavedChanges()) return {};
    return "progress of this run could not be saved (" + store_->SaveFailure() + ")";
}

int GameSession::StatusAfterSave(const std::string& unsaved, int status, std::ostream& err) {
    if (unsaved.empty()) return status;
    err << "sprint-hurdles: " << unsaved << std::endl;
    return 1;
}

void GameSession::Step(float frameSeconds) {
    engine::Clock::Tick(frameSeconds);
    world_->Frame(frameSeconds, frameSeconds);
}
