#pragma once
// Runs a scenario script against the headless game, one command per line (the
// command table is in DESIGN.md). Pointer commands go through the real input path:
// samples are queued on engine::Input and frames run so that the EventSystem sees
// them, after checking that the widget is shown and is what a pointer at its centre
// would hit. Each pointer sample takes one frame: click and tap are a press frame and
// a release frame; drag is a press, 10 frames of moves and a release; swipe the same
// with 6 moves. `wait S` runs ceil(S × 60) frames; `until` asks its condition before
// each frame. Words split as ScriptLine says; `prefs set KEY text VALUE` takes the
// raw rest of the line. The first failing line ends the run with one line on the
// error stream, "sprint-hurdles: script line N: what went wrong", and status 1. A
// script that runs to its end still ends with one error line and status 1 when some
// launch's progress could not be saved; every run, however it ends (a failed line,
// a closed window, SIGTERM or SIGINT, which fail the line they come in), ends at
// the session's final save point.
//
// Extension points, all filled from files in app/ (game folders do not include app/):
// DriverConditions (`until`), StateReport (`state` keys), DriverCommands (`ads` and
// any new command), Bot (`bot`).
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/bot/Bot.h"
#include "app/driver/DriverView.h"
#include "app/driver/ScriptLine.h"
#include "app/driver/StateReport.h"
#include "engine/core/MathTypes.h"

class ScenarioDriver {
  public:
    static constexpr double kDefaultUntilSeconds = 120;
    // The longest `wait` or `until`, in frame time: a day, some five million frames.
    static constexpr double kMaxSeconds = 86400;
    // Where the local clock stands when a script starts, so that scripts replay the
    // same dates on any day; `clock set` moves it. Restarts keep the clock going.
    static constexpr std::string_view kClockStart = "2025-01-01 12:00:00";

    // Sets the clock to kClockStart and starts the first session (throws what
    // GameSession throws). `state` lines go to out. A view (the window) sees every
    // frame and takes `screenshot`; without one, `screenshot` is an error.
    ScenarioDriver(GameSession::Config config, std::ostream& out, DriverView* view = nullptr);

    // Every line of the script; 0, or 1 after one error line on err.
    int Run(std::istream& script, std::ostream& err);
    // One line; throws ScriptError.
    void Execute(std::string_view line);

    GameSession& session() { return *session_; }

  private:
    int RunLines(std::istream& script, std::ostream& err);
    // Throws ScriptError once SIGTERM or SIGINT came (engine::StopRequest).
    void Step(int frames = 1);
    // Presses and releases queued at points, one frame each, moves in between.
    void Stroke(engine::Vector2 from, engine::Vector2 to, int moveFrames);
    engine::Vector2 Aim(const ScriptLine& line) const;

    void Click(const ScriptLine& line);
    void Press(const ScriptLine& line);
    void Release(const ScriptLine& line);
    void Drag(const ScriptLine& line);
    void Swipe(const ScriptLine& line);
    void Tap(const ScriptLine& line);
    void Frames(const ScriptLine& line);
    void Wait(const ScriptLine& line);
    void Until(const ScriptLine& line);
    void Prefs(const ScriptLine& line);
    void ClockCommand(const ScriptLine& line);
    void Ads(const ScriptLine& line);
    void BotCommand(const ScriptLine& line);
    void Restart(const ScriptLine& line);
    void State(const ScriptLine& line);
    void Screenshot(const ScriptLine& line);

    // Declared in this order so that the log is captured from the session's start and
    // the bot goes before the world it may hold Refs into.
    StateReport report_;
    std::unique_ptr<GameSession> session_;
    std::optional<BotStrategy> botStrategy_;
    std::unique_ptr<Bot> bot_;
    std::ostream& out_;
    DriverView* view_;
    // Why some launch's progress was not saved, "" while all of it was.
    std::string unsaved_;
};
