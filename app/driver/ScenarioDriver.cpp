/*
 * Plays a script against a game session, one line at a time. Each line is split into words and
 * sent to a member function or to a handler registered by another subsystem. Commands that take
 * game time queue pointer input and then go through Step, which runs frame after frame with the
 * current bot and view. Bad syntax, a missed widget or an expired wait is thrown as an error,
 * which ends the script with its line number. Progress is saved after the last line and before
 * each restart, and a failed save is remembered for the final status.
 */
#include "app/driver/ScenarioDriver.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "app/driver/DrivenFrame.h"
#include "app/driver/DriverCommands.h"
#include "app/driver/DriverConditions.h"
#include "app/driver/DriverView.h"
#include "app/driver/ScriptError.h"
#include "app/driver/WidgetLocator.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Clock.h"
#include "engine/services/LogLine.h"
#include "engine/services/StopRequest.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::Input;
using engine::Vector2;

// Counts of move frames only: the press and the release take one frame each, so a drag lasts 12
// frames and a swipe 8. A swipe moves 300 / 6 = 50 pixels per move frame.
constexpr int kDragFrames = 10;
constexpr int kSwipeFrames = 6;
constexpr float kSwipePixels = 300;
// Far beyond any screen, well inside a float's whole numbers.
constexpr double kMaxPixels = 100000;
// Past either end the calendar has long stopped at its first or last day.
constexpr double kMaxClockHours = 1e15;

// Whole frames covering `seconds` of frame time; a hair's margin keeps a whole
// number of frames (0.5 s = 30) from rounding up to one more.
int FramesFor(double seconds) {
    // At 60 frames a second, 0.51 s is 30.6 frames and gives 31. Zero seconds gives 0 frames, as
    // the margin only takes it to just below zero.
    return static_cast<int>(std::ceil(seconds / GameSession::kFrameSeconds - 1e-6));
}

double Seconds(const ScriptLine& line, size_t index) {
    return line.Number(index, "SECONDS", 0, ScenarioDriver::kMaxSeconds);
}

float Pixels(const ScriptLine& line, size_t index, std::string_view what) {
    return static_cast<float>(line.Number(index, what, -kMaxPixels, kMaxPixels));
}

// Word `index`, which must be one of the '|'-separated choices.
const std::string& OneOf(const ScriptLine& line, size_t index, std::string_view choices) {
    const std::string& word = line.Word(index, choices);
    size_t at = 0;
    while (at <= choices.size()) {
        // The last choice has no bar after it, so its end is the end of the list. For "up|down"
        // the parts start at 0 and 3; then `at` becomes 8, past the size of 7, and the loop ends.
        const size_t bar = std::min(choices.find('|', at), choices.size());
        if (choices.substr(at, bar - at) == word) return word;
        at = bar + 1;
    }
    throw ScriptError("'" + line[0] + "' needs " + std::string(choices) + ", got '" + word + "'");
}

// What a script error says after "widget NAME".
std::string WhyMissed(const engine::EventSystem::CentreHit& aim) {
    using Miss = engine::EventSystem::Miss;
    // Used only for the misses that have no wording of their own, where the coordinates help to
    // find out what the pointer met.
    std::ostringstream why;
    switch (aim.miss) {
        case Miss::Inactive:
            return "is hidden";
        case Miss::NotUi:
            return "is not a UI widget";
        case Miss::NoCanvas:
            return "is hidden (no enabled canvas above it)";
        case Miss::Covered:
            return "is covered by " + aim.cover->name();
        case Miss::Nothing:
        case Miss::None:
            break;
    }
    why << "cannot be hit at its centre (" << aim.centre.x << ", " << aim.centre.y << ")";
    return why.str();
}

using Command = void (ScenarioDriver::*)(const ScriptLine&);

}  // namespace

ScenarioDriver::ScenarioDriver(GameSession::Config config, std::ostream& out, DriverView* view)
    : out_(out), view_(view) {
    // The clock is set before the session is built, so that whatever the launch reads from it is
    // the same in every run.
    engine::Clock::Set(engine::DateTime::Parse(kClockStart).value());
    session_ = std::make_unique<GameSession>(std::move(config));
}

int ScenarioDriver::Run(std::istream& script, std::ostream& err) {
    // RunLines turns its errors into a status instead of letting them out, so the save below is
    // reached after a failed line too.
    const int status = RunLines(script, err);
    // Every way out, a failed line or a closed window too, ends at the final save point.
    if (unsaved_.empty()) unsaved_ = session_->SaveProgress();
    return GameSession::StatusAfterSave(unsaved_, status, err);
}

int ScenarioDriver::RunLines(std::istream& script, std::ostream& err) {
    std::string text;
    int number = 1;
    try {
        // The number goes up only after a line has run, so an error thrown by Execute is reported
        // with the line that caused it.
        for (; std::getline(script, text); ++number) Execute(text);
    } catch (const ViewClosed&) {
        // Closing the window is a normal end, and the remaining lines are not run.
        return 0;
    } catch (const std::exception& error) {
        err << "sprint-hurdles: script line " << number << ": "
            << engine::LogLine::Capped(error.what()) << std::endl;
        return 1;
    }
    // A stop that came while the next line was awaited.
    if (const std::string stop = engine::StopRequest::Take(); !stop.empty()) {
        err << "sprint-hurdles: stopped by " << stop << " before script line " << number
            << std::endl;
        return 1;
    }
    // Reaching the end of the script also stops the loop; only bad() tells a read failure from
    // that, so a script cut short does not pass as complete.
    if (script.bad()) {
        err << "sprint-hurdles: the script could not be read to its end" << std::endl;
        return 1;
    }
    return 0;
}

void ScenarioDriver::Execute(std::string_view text) {
    // Built once, on the first line executed. The driver's own commands are looked up before the
    // registered ones, so `ads` reaches the Ads member, which checks the words and then calls the
    // registered handler itself.
    static const std::map<std::string, Command, std::less<>> kCommands{
        {"click", &ScenarioDriver::Click},        {"press", &ScenarioDriver::Press},
        {"release", &ScenarioDriver::Release},    {"drag", &ScenarioDriver::Drag},
        {"swipe", &ScenarioDriver::Swipe},        {"tap", &ScenarioDriver::Tap},
        {"frames", &ScenarioDriver::Frames},      {"wait", &ScenarioDriver::Wait},
        {"until", &ScenarioDriver::Until},        {"prefs", &ScenarioDriver::Prefs},
        {"clock", &ScenarioDriver::ClockCommand}, {"ads", &ScenarioDriver::Ads},
        {"bot", &ScenarioDriver::BotCommand},     {"restart", &ScenarioDriver::Restart},
        {"state", &ScenarioDriver::State},        {"screenshot", &ScenarioDriver::Screenshot},
    };
    const ScriptLine line(text);
    // A line without words does nothing but still counts in the line numbers.
    if (line.empty()) return;
    if (const auto found = kCommands.find(line[0]); found != kCommands.end()) {
        (this->*found->second)(line);
    } else if (const auto* handler = DriverCommands::Find(line[0])) {
        (*handler)(line);
    } else {
        throw ScriptError("unknown command '" + line[0] + "'");
    }
}

void ScenarioDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Asked before every frame, so a long wait can be interrupted. The stop is thrown as a
        // script error and so takes the same way out as a failed line, including the final save.
        if (const std::string stop = engine::StopRequest::Take(); !stop.empty())
            throw ScriptError("stopped by " + stop);
        StepDrivenFrame(*session_, bot_.get(), view_);
    }
}

// Gives each pointer sample a frame of its own, moveFrames + 2 in all. Both points are fixed
// before the press, so a widget that moves meanwhile is not followed.
void ScenarioDriver::Stroke(Vector2 from, Vector2 to, int moveFrames) {
    Input::QueuePress(from);
    Step();
    for (int i = 1; i <= moveFrames; ++i) {
        // The last move lands exactly on `to`, so the release happens where the pointer already
        // is: a drag of 100 pixels in 10 frames moves 10, 20, up to 100. With moveFrames 0 the
        // loop is skipped and nothing is divided by it.
        Input::QueueMove(from + (to - from) * (static_cast<float>(i) / moveFrames));
        Step();
    }
    Input::QueueRelease(to);
    Step();
}

// Takes the widget from word 1, so each command that calls this must have it there. A widget that
// a pointer at its centre would not hit fails the line before any input is queued.
Vector2 ScenarioDriver::Aim(const ScriptLine& line) const {
    const std::string& widget = line.Word(1, "a widget");
    const auto aim = engine::EventSystem::HitCentre(*WidgetLocator(session_->world()).Find(widget));
    if (aim.hits()) return aim.centre;
    throw ScriptError("widget " + widget + " " + WhyMissed(aim));
}

void ScenarioDriver::Click(const ScriptLine& line) {
    line.ExpectAtMost(2);
    const Vector2 at = Aim(line);
    Stroke(at, at, 0);
}

void ScenarioDriver::Press(const ScriptLine& line) {
    line.ExpectAtMost(2);
    // The pointer stays down after this command; frames run until a later release see it held.
    Input::QueuePress(Aim(line));
    Step();
}

void ScenarioDriver::Release(const ScriptLine& line) {
    line.ExpectAtMost(2);
    // The widget is aimed at anew, so it must be hittable at the time of the release, not only at
    // the press.
    Input::QueueRelease(Aim(line));
    Step();
}

void ScenarioDriver::Drag(const ScriptLine& line) {
    line.ExpectAtMost(3);
    // The distance is read before the widget is looked up, so a malformed number is reported
    // first. The drag is horizontal; a negative distance goes left.
    const float dx = Pixels(line, 2, "a distance DX in pixels");
    const Vector2 from = Aim(line);
    Stroke(from, from + Vector2(dx, 0), kDragFrames);
}

void ScenarioDriver::Swipe(const ScriptLine& line) {
    line.ExpectAtMost(2);
    static const std::map<std::string, Vector2, std::less<>> kDirections{
        {"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    // OneOf has already refused other words, so at() finds its entry. The two lists must be kept
    // in step. Positive y is up.
    const Vector2 direction = kDirections.at(OneOf(line, 1, "up|down|left|right"));
    const Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    Stroke(centre, centre + direction * kSwipePixels, kSwipeFrames);
}

void ScenarioDriver::Tap(const ScriptLine& line) {
    line.ExpectAtMost(3);
    const Vector2 at(Pixels(line, 1, "X in pixels"), Pixels(line, 2, "Y in pixels"));
    Stroke(at, at, 0);
}

void ScenarioDriver::Frames(const ScriptLine& line) {
    line.ExpectAtMost(2);
    // The upper bound is the frame count of the longest allowed wait, so `frames` and `wait` share
    // one limit.
    Step(line.Whole(1, "a frame count", 0, FramesFor(kMaxSeconds)));
}

void ScenarioDriver::Wait(const ScriptLine& line) {
    line.ExpectAtMost(2);
    Step(FramesFor(Seconds(line, 1)));
}

void ScenarioDriver::Until(const ScriptLine& line) {
    line.ExpectAtMost(3);
    const std::string& name = line.Word(1, "a condition");
    const auto* condition = DriverConditions::Find(name);
    if (!condition)
        throw ScriptError("no condition named '" + name +
                          "' (available: " + DriverConditions::NameList() + ")");
    const double seconds = line.size() > 2 ? Seconds(line, 2) : kDefaultUntilSeconds;
    const int limit = FramesFor(seconds);
    // The condition is asked before the first frame, so one that already holds costs no time, and
    // once more after the last. With a limit of 60 frames it is asked up to 61 times; with 0
    // seconds, once.
    for (int waited = 0; !(*condition)(); ++waited) {
        if (waited == limit) {
            std::ostringstream message;
            message << "until " << name << ": not reached within " << seconds << " s";
            throw ScriptError(message.str());
        }
        Step();
    }
}

void ScenarioDriver::Prefs(const ScriptLine& line) {
    engine::PrefsStore& store = engine::PlayerPrefs::Store();
    const bool remove = OneOf(line, 1, "set|delete") == "delete";
    const std::string& key = line.Word(2, "a KEY");
    if (key.empty()) throw ScriptError("'prefs' needs a KEY that is not empty");
    bool saved = false;
    if (remove) {
        line.ExpectAtMost(3);
        saved = store.DeleteKey(key);
    } else if (OneOf(line, 3, "int|text") == "int") {
        line.ExpectAtMost(5);
        saved = store.SetInt(key, line.Whole(4, "an int VALUE", INT32_MIN, INT32_MAX));
    } else {
        // The text value runs to the end of the line, so there is no upper word count to check
        // here.
        saved = store.SetString(key, line.Rest(4));
    }
    if (!saved) throw ScriptError("prefs: the store refused to change " + key);
}

void ScenarioDriver::ClockCommand(const ScriptLine& line) {
    line.ExpectAtMost(3);
    if (OneOf(line, 1, "set|advance") == "set") {
        const std::string& text = line.Word(2, "a quoted \"yyyy-MM-dd HH:mm:ss\"");
        const auto now = engine::DateTime::Parse(text);
        if (!now)
            throw ScriptError("clock set: '" + text + "' is not a \"yyyy-MM-dd HH:mm:ss\" date");
        engine::Clock::Set(*now);
    } else {
        // Hours become seconds, so 1.5 advances by 5400. A negative value sets the clock back.
        engine::Clock::Advance(line.Number(2, "HOURS", -kMaxClockHours, kMaxClockHours) * 3600.0);
    }
}

void ScenarioDriver::Ads(const ScriptLine& line) {
    line.ExpectAtMost(3);
    // The words returned by OneOf are not needed; the calls are there to throw on a wrong one,
    // because the handler takes its words as checked.
    if (OneOf(line, 1, "fill|fail") == "fill")
        OneOf(line, 2, "on|off");
    else
        OneOf(line, 2, "rewarded|interstitial|banner");
    const auto* handler = DriverCommands::Find("ads");
    if (!handler) throw ScriptError("ads: no handler for the simulated ad network is registered");
    (*handler)(line);
}

void ScenarioDriver::BotCommand(const ScriptLine& line) {
    line.ExpectAtMost(2);
    const std::string& name = line.Word(1, "a STRATEGY");
    // The old bot goes before the new name is read, so a line that fails here leaves none playing.
    bot_.reset();
    botStrategy_ = ParseBotStrategy(name);
    if (!botStrategy_) {
        // `off` yields no strategy, just like an unknown word, so it is told apart here. With
        // botStrategy_ empty, a later restart creates no bot either.
        if (name == "off") return;
        throw ScriptError(
            "'bot' needs perfect|great|late|early|startjump|mash|never|human:SIGMA|off, "
            "got '" +
            name + "'");
    }
    // JumpOnly leaves the menus to the script, which has to start the race and leave the results
    // itself.
    bot_ = Bot::Create(*botStrategy_, Bot::Role::JumpOnly);
    if (!bot_) throw ScriptError("bot: no autoplay bot is registered");
}

void ScenarioDriver::Restart(const ScriptLine& line) {
    line.ExpectAtMost(1);
    // Copied now, because the session that owns it is destroyed before the new one is built.
    GameSession::Config config = session_->config();
    // What a launch could not save is lost with it; the run's status says so at the end.
    if (unsaved_.empty()) unsaved_ = session_->SaveProgress();
    bot_.reset();
    // The old session is gone before the new one starts, so two never exist at once; assigning
    // directly would build the second while the first still lived.
    session_.reset();
    session_ = std::make_unique<GameSession>(std::move(config));
    // A new bot with the same strategy, so nothing it remembered of the old session's race carries
    // over.
    if (botStrategy_) bot_ = Bot::Create(*botStrategy_, Bot::Role::JumpOnly);
}

void ScenarioDriver::State(const ScriptLine& line) {
    line.ExpectAtMost(1);
    // The line is flushed at once, so a program that reads the output while the script runs can
    // react to it.
    out_ << report_.TakeLine() << std::endl;
}

void ScenarioDriver::Screenshot(const ScriptLine& line) {
    line.ExpectAtMost(2);
    const std::string& file = line.Word(1, "a FILE");
    if (!view_)
        throw ScriptError("screenshot: a headless run draws no frames (run without --headless)");
    view_->Screenshot(*session_, file);
}
