#pragma once
// What a front end does with the frames that the scenario driver and the autoplay bot
// run: the window draws and shows each one; a headless run has no view at all.
#include <string>

class GameSession;

// Thrown by Present when the player closes the view: the run ends there, with status
// 0. Not a std::exception, so that no script error handler takes it for a failure.
struct ViewClosed {};

class DriverView {
  public:
    virtual ~DriverView() = default;
    // After each frame of the session; throws ViewClosed.
    virtual void Present(GameSession& session) = 0;
    // The session's current frame as a PNG file; throws ScriptError when it cannot.
    virtual void Screenshot(GameSession& session, const std::string& file) = 0;
};
