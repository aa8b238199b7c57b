/*
 * Plays one game session in an open window, or only shows a session that others step. In the
 * player's loop, Play repeats PlayTurn, which paces PlayFrame: waiting events are taken first,
 * then, unless the window is away, input is fed, the session steps and the frame is drawn and
 * swapped. Present and Screenshot draw the state they are given and never step it. Both ways share
 * the window, the event pump and the renderer.
 */
#include "app/window/WindowFrontEnd.h"

#include <filesystem>
#include <iostream>

#include "app/driver/ScriptError.h"
#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/StopRequest.h"

namespace {

// While away the loop sleeps on the event queue instead of spinning. In the browser
// its animation frames pace the loop, and a wait would only block the page.
#ifdef __EMSCRIPTEN__
constexpr int kAwayWaitMs = 0;
#else
constexpr int kAwayWaitMs = 100;
#endif

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const engine::WindowOptions& options,
                                                     std::ostream& err,
                                                     const std::filesystem::path& programFolder) {
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, &error);
    if (!window) {
        err << "sprint-hurdles: no window: " << error
            << " (run with --headless to play without one)" << std::endl;
        return nullptr;
    }
    return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(window), programFolder));
}

// Members are set up in their declared order, so window_ already holds the window when events_ and
// scriptPacer_ read it, and it is destroyed after them. Scripted frames are paced only in a shown
// window without vsync.
WindowFrontEnd::WindowFrontEnd(std::unique_ptr<engine::Window> window,
                               const std::filesystem::path& programFolder)
    : window_(std::move(window)),
      events_(*window_),
      renderer_(std::filesystem::path(engine::Resources::Root()) / "Fonts/DejaVuSans-Bold.ttf",
                programFolder),
      scriptPacer_(!window_->offscreen() && !window_->hasVsync()) {}

int WindowFrontEnd::Play(const GameSession::Config& config) {
    // Only the player's loop has sound: a script shown in a window prints what a headless
    // run prints, the log included.
    const std::unique_ptr<engine::AudioDevice> audio = OpenAudio();
    // Declared after the audio device, so the session is destroyed while the device still exists.
    GameSession session(config);
    engine::FramePacer pacer(!window_->hasVsync());
    while (PlayTurn(session, pacer)) {
    }
    return GameSession::StatusAfterSave(session.SaveProgress(), 0, std::cerr);
}

bool WindowFrontEnd::PlayTurn(GameSession& session, engine::FramePacer& pacer) {
    using Turn = engine::FramePacer::Turn;
    return pacer.RunTurn([&](float frameSeconds) {
        // The stop request is looked at after the frame, so the turn that finds one has already
        // been played.
        if (!PlayFrame(session, frameSeconds) || !engine::StopRequest::Take().empty())
            return Turn::Closed;
        return paused_ ? Turn::Away : Turn::Played;
    });
}

bool WindowFrontEnd::TakeEvents(GameSession& session) {
    // paused_ still holds the last turn's answer here: the turn that notices the window going away
    // does not wait, the next one does.
    events_.Poll(paused_ ? kAwayWaitMs : 0);
    if (events_.quitRequested()) return false;
    // Only a change is passed on, so a long absence gives the world one pause and one resume, not
    // one per turn.
    if (events_.away() != paused_) {
        paused_ = events_.away();
        engine::Audio::SetPaused(paused_);
        session.world().ApplicationPause(paused_);
    }
    return true;
}

bool WindowFrontEnd::PlayFrame(GameSession& session, float frameSeconds) {
    if (!TakeEvents(session)) return false;
    if (paused_) return true;
    events_.FeedFrame();
    session.Step(frameSeconds);
    DrawAndShow(session.world(), frameSeconds);
    return true;
}

std::unique_ptr<engine::AudioDevice> WindowFrontEnd::OpenAudio() {
    std::string error;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open(&error);
    // The session then says that the game runs silent.
    if (!device) engine::Debug::Log("Audio: cannot open a sound device: " + error);
    return device;
}

void WindowFrontEnd::Present(GameSession& session) {
    events_.SetPlayerInputEnabled(false);
    events_.Poll();
    // Present returns nothing, so a closed window leaves by exception.
    if (events_.quitRequested()) throw ViewClosed{};
    scriptPacer_.RunTurn([this, &session](float) {
        // The pacer's measured time is ignored: each scripted frame is drawn as one fixed step
        // long.
        DrawAndShow(session.world(), GameSession::kFrameSeconds);
        return engine::FramePacer::Turn::Played;
    });
}

// Passes 0 seconds to the renderer, as no game time has gone by since the frame already shown.
void WindowFrontEnd::Screenshot(GameSession& session, const std::string& file) {
    // The shown frame is gone after the swap: draw the same state again, unswapped.
    renderer_.Draw(session.world(), window_->drawableWidth(), window_->drawableHeight(), 0);
    std::string error;
    if (!renderer_.WritePng(file, &error)) throw ScriptError("screenshot: " + error);
}

void WindowFrontEnd::DrawAndShow(const engine::World& world, float frameSeconds) {
    renderer_.Draw(world, window_->drawableWidth(), window_->drawableHeight(), frameSeconds);
    window_->SwapBuffers();
}
