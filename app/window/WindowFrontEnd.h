#pragma once
// The game in a window. Play() is the player's loop: real frame times (FramePacer),
// the same fixed physics step, input from the EventPump, sound through an AudioDevice
// when one opens, and the game paused (its OnApplicationPause(true), no frames, time
// standing still, sound held) while the window is away.
// As a DriverView it shows the frames of a script or of the autoplay bot instead: they
// keep the headless fixed 1/60 s frame and ignore the player's input and focus, so a
// windowed run prints the same `state` lines as a headless one; it paces them only
// when there is a display to watch.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/driver/DriverView.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/FrameRenderer.h"

class WindowFrontEnd : public DriverView {
  public:
    // Null after one error line on err when no window or GL context can be made. The
    // renderer keeps its compiled shaders in programFolder (none when it is empty).
    static std::unique_ptr<WindowFrontEnd> Open(const engine::WindowOptions& options,
                                                std::ostream& err,
                                                const std::filesystem::path& programFolder = {});

    // The player plays until the window closes or SIGTERM comes, then the session's
    // final save point: the exit status, 1 after one line on standard error when
    // progress could not be saved.
    int Play(const GameSession::Config& config);
    // One turn of the player's loop: TakeEvents, then (unless away) one frame of
    // frameSeconds drawn and shown. False once the window is closed.
    bool PlayFrame(GameSession& session, float frameSeconds);
    // PlayFrame paced by `pacer`: Play() loops on it, the browser calls it once per
    // animation frame. False once the window is closed.
    bool PlayTurn(GameSession& session, engine::FramePacer& pacer);
    // The waiting events: the game pauses or resumes with the window's focus and
    // visibility. False once the window is closed.
    bool TakeEvents(GameSession& session);
    bool paused() const { return paused_; }

    void Present(GameSession& session) override;
    void Screenshot(GameSession& session, const std::string& file) override;

    engine::Window& window() { return *window_; }
    engine::EventPump& events() { return events_; }
    // The sound device, or null after a log line saying the game runs silent.
    static std::unique_ptr<engine::AudioDevice> OpenAudio();

  private:
    WindowFrontEnd(std::unique_ptr<engine::Window> window,
                   const std::filesystem::path& programFolder);
    void DrawAndShow(const engine::World& world, float frameSeconds);

    std::unique_ptr<engine::Window> window_;
    engine::EventPump events_;
    engine::FrameRenderer renderer_;
    engine::FramePacer scriptPacer_;
    bool paused_ = false;
};
