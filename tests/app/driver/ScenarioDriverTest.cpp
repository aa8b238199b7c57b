/*
 * Runs script lines through ScenarioDriver on a small hand-built UI and checks what comes out:
 * pointer input, button clicks, frame and clock advance, saved prefs, JSON state lines and error
 * texts. Run plays a whole script and expects success, while ErrorOf executes one line and hands
 * back its message. The driver owns the session and calls Build for each launch, so a restart
 * gives a new world while the fixture's counters and samples carry on. Time, clock, prefs and log
 * are global, which is why frames are often compared with a count taken beforehand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/Bot.h"
#include "app/driver/DriverCommands.h"
#include "app/driver/DriverConditions.h"
#include "app/driver/ScenarioDriver.h"
#include "app/driver/ScriptError.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Clock.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// One pointer event as a component sees it, with the frame it was seen in, so that order, place
// and duration can all be checked.
struct PointerSample {
    std::string kind;  // down, move, up
    Vector2 at;
    int64_t frame;
};

// Writes down what engine::Input shows each frame.
class PointerTrace : public Component {
  public:
    explicit PointerTrace(std::vector<PointerSample>& samples) : samples_(samples) {}
    void Update() override {
        const Vector2 at = Input::mousePosition();
        // At most one sample per frame: a press or release wins over a move, so the first sample
        // of a gesture is "down" and the last is "up" even if the pointer jumps there in the same
        // frame.
        if (Input::GetMouseButtonDown(0))
            samples_.push_back({"down", at, Time::frameCount()});
        else if (Input::GetMouseButtonUp(0))
            samples_.push_back({"up", at, Time::frameCount()});
        else if (Input::GetMouseButton(0) && at != last_)
            samples_.push_back({"move", at, Time::frameCount()});
        // Updated on idle frames too, so a "move" means a change since the previous frame and not
        // since the last sample.
        last_ = at;
    }

  private:
    std::vector<PointerSample>& samples_;
    Vector2 last_{0, 0};
};

// Pauses the game at a given frame.
class PauseAt : public Component {
  public:
    explicit PauseAt(int64_t frame) : frame_(frame) {}
    void Update() override {
        // Time scale 0 is what makes the "paused" condition hold.
        if (Time::frameCount() == frame_) Time::SetTimeScale(0);
    }

  private:
    int64_t frame_;
};

// A small UI: a start button (centre 540, 560 on the 1080 × 1920 screen), a button
// under an overlay, a hidden button, a graphic-less label, a 3D object.
class ScenarioDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Widget centres follow from this size, so it is set before the driver builds the world.
        Screen::SetSize(1080, 1920);
        dataDir =
            std::filesystem::temp_directory_path() /
            ("driver-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name; saved prefs from it would
        // change the results.
        std::filesystem::remove_all(dataDir);
        // The builder captures the fixture and is called again on "restart", so it must build the
        // complete scene from nothing.
        driver = std::make_unique<ScenarioDriver>(
            GameSession::Config{dataDir, [this](World& w) { Build(w); }}, out);
    }
    void TearDown() override {
        // Goes first: the world holds references to samples and clicks, and the session should be
        // gone before its data directory is removed.
        driver.reset();
        Clock::FollowSystem();  // the driver pins the clock; other suites expect it free
        std::filesystem::remove_all(dataDir);
    }

    // Positions are offsets from the screen centre (540, 960) with y pointing up, so StartBtn at
    // (0, -400) lies at (540, 560) and Label at (300, 0) lies at (840, 960).
    void Build(World& world) {
        ++builds;
        GameObject* canvas = Rect(world, "Canvas", nullptr, {0, 0}, {0, 0});
        canvas->AddComponent<Canvas>();
        GameObject* start = Rect(world, "StartBtn", canvas, {0, -400}, {300, 120});
        start->AddComponent<Image>();
        start->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        // Lies over the centre of its parent StartBtn, so a click there hits Caption first and has
        // to count for the button.
        Rect(world, "Caption", start, {0, 0}, {200, 60})->AddComponent<Image>();
        Rect(world, "CoveredBtn", canvas, {0, 300}, {200, 100})->AddComponent<Image>();
        // Created after CoveredBtn with the same centre and a larger size, so it lies on top and
        // takes every hit meant for that button.
        Rect(world, "Overlay", canvas, {0, 300}, {400, 400})->AddComponent<Image>();
        GameObject* hidden = Rect(world, "HiddenBtn", canvas, {0, 0}, {100, 100});
        hidden->AddComponent<Image>();
        hidden->SetActive(false);
        // Has no Image, so nothing can be hit at its centre.
        Rect(world, "Label", canvas, {300, 0}, {100, 100});
        world.CreateGameObject("Cube");
        world.CreateGameObject("Trace")->AddComponent<PointerTrace>(samples);
    }
    static GameObject* Rect(World& world, const std::string& name, GameObject* parent, Vector2 at,
                            Vector2 size) {
        // The object gets a RectTransform as its transform at creation, which is what makes the
        // static_cast below valid.
        GameObject* o = world.CreateGameObjectWith(name, std::make_unique<RectTransform>(),
                                                   parent ? parent->transform() : nullptr);
        auto* rect = static_cast<RectTransform*>(o->transform());
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return o;
    }

    void Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream err;
        // On failure the driver's own message is printed. The assertion ends this helper only, so
        // the calling test goes on.
        ASSERT_EQ(driver->Run(in, err), 0) << err.str();
    }
    // The message of the ScriptError a line raises; "" if it raises none.
    std::string ErrorOf(const std::string& line) {
        // Other exception types are not caught here and fail the test.
        try {
            driver->Execute(line);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }
    // Needs a "state" command to have run before: with no output, parsing the empty string throws.
    nlohmann::json LastState() {
        std::string line, last;
        std::istringstream lines(out.str());
        while (std::getline(lines, line)) last = line;
        return nlohmann::json::parse(last);
    }

    std::filesystem::path dataDir;
    std::ostringstream out;
    std::vector<PointerSample> samples;
    int clicks = 0;
    int builds = 0;
    std::unique_ptr<ScenarioDriver> driver;
};

TEST_F(ScenarioDriverTest, PointerCommandsFeedTheInputPath) {
    struct Case {
        std::string line;
        // Where the first and last samples must be; moves counts the samples between them and
        // frames the whole command.
        Vector2 down, up;
        int moves;
        int64_t frames;
    };
    const Vector2 start(540, 560);
    const Vector2 centre(540, 960);
    // A press and a release take one frame each. A drag adds 10 moves, which makes 12 frames, and
    // a swipe adds 6, which makes 8. Swipes start at the screen centre and cover 300 pixels, so
    // "swipe up" ends at (540, 1260).
    const std::vector<Case> cases = {
        {"click StartBtn", start, start, 0, 2},  // its centre hits its child Caption: allowed
        {"click Caption", start, start, 0, 2},
        {"tap 100 200", {100, 200}, {100, 200}, 0, 2},
        {"drag StartBtn 150", start, start + Vector2(150, 0), 10, 12},
        {"drag StartBtn -50", start, start + Vector2(-50, 0), 10, 12},
        {"swipe up", centre, centre + Vector2(0, 300), 6, 8},
        {"swipe down", centre, centre + Vector2(0, -300), 6, 8},
        {"swipe left", centre, centre + Vector2(-300, 0), 6, 8},
        {"swipe right", centre, centre + Vector2(300, 0), 6, 8},
    };
    for (const Case& c : cases) {
        samples.clear();
        const int64_t before = Time::frameCount();
        driver->Execute(c.line);
        // Guards front() and back() below, and keeps the subtraction of 2 from wrapping around.
        ASSERT_GE(samples.size(), 2u) << c.line;
        EXPECT_EQ(samples.front().kind, "down") << c.line;
        EXPECT_EQ(samples.front().at, c.down) << c.line;
        EXPECT_EQ(samples.back().kind, "up") << c.line;
        EXPECT_EQ(samples.back().at, c.up) << c.line;
        EXPECT_EQ(static_cast<int>(samples.size()) - 2, c.moves) << c.line;
        EXPECT_EQ(Time::frameCount() - before, c.frames) << c.line;
    }
}

TEST_F(ScenarioDriverTest, ClicksReachTheButtonThroughHitTesting) {
    // Two clicks: one from "click", one from a press and release on the same widget with two
    // frames held in between.
    Run("click StartBtn\npress StartBtn\nframes 2\nrelease StartBtn\n");
    EXPECT_EQ(clicks, 2);
    Run("press StartBtn\ntap 10 10\n");  // released elsewhere: no click
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScenarioDriverTest, BadLinesRaiseErrorsThatSayWhy) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Each message is a part of the full text. The limits belong together: 86400 s at 60 frames a
    // second is 5184000 frames, so 5184001 is the first count refused, just as 2147483648 is the
    // first value past a 32-bit int.
    const std::vector<Case> cases = {
        {"jump", "unknown command 'jump'"},
        {"click NoSuchWidget", "unknown widget NoSuchWidget"},
        {"click HiddenBtn", "widget HiddenBtn is hidden"},
        {"press CoveredBtn", "widget CoveredBtn is covered by Overlay"},
        {"release Label", "widget Label cannot be hit at its centre (840, 960)"},
        {"click Cube", "widget Cube is not a UI widget"},
        {"click", "'click' needs a widget"},
        {"click StartBtn now", "unexpected argument 'now'"},
        {"drag StartBtn far",
         "'drag' needs a distance DX in pixels from -100000 to 100000, got 'far'"},
        {"swipe sideways", "'swipe' needs up|down|left|right, got 'sideways'"},
        {"tap 10", "'tap' needs Y in pixels"},
        {"frames -1", "'frames' needs a frame count from 0 to 5184000, got '-1'"},
        {"frames 2.5", "'frames' needs a frame count from 0 to 5184000, got '2.5'"},
        {"frames 5184001", "from 0 to 5184000"},
        {"wait -1", "'wait' needs SECONDS from 0 to 86400, got '-1'"},
        {"wait 1e10", "'wait' needs SECONDS from 0 to 86400, got '1e10'"},
        {"wait 0x10", "got '0x10'"},
        {"until paused 1e10", "'until' needs SECONDS from 0 to 86400, got '1e10'"},
        {"tap 1e6 10", "'tap' needs X in pixels from -100000 to 100000"},
        {"drag StartBtn inf", "got 'inf'"},
        {"clock advance 1e16", "'clock' needs HOURS from -1e+15 to 1e+15, got '1e16'"},
        {"prefs set \"\" int 3", "'prefs' needs a KEY that is not empty"},
        {"prefs delete \"\"", "'prefs' needs a KEY that is not empty"},
        {"until", "'until' needs a condition"},
        {"until nothing", "no condition named 'nothing' (available: "},
        {"until paused 0.5", "until paused: not reached within 0.5 s"},
        {"prefs put Gold int 1", "'prefs' needs set|delete, got 'put'"},
        {"prefs set Gold float 1", "'prefs' needs int|text, got 'float'"},
        {"prefs set Gold int lots",
         "'prefs' needs an int VALUE from -2147483648 to 2147483647, got 'lots'"},
        {"prefs set Gold int 2147483648",
         "'prefs' needs an int VALUE from -2147483648 to 2147483647"},
        {"prefs delete", "'prefs' needs a KEY"},
        {"clock set \"2025-02-30 10:00:00\"", "is not a \"yyyy-MM-dd HH:mm:ss\" date"},
        {"clock set 2025-02-03 10:00:00", "unexpected argument '10:00:00'"},
        {"clock advance soon", "'clock' needs HOURS from -1e+15 to 1e+15, got 'soon'"},
        {"ads fill maybe", "'ads' needs on|off, got 'maybe'"},
        {"ads fail video", "'ads' needs rewarded|interstitial|banner, got 'video'"},
        {"bot clever",
         "'bot' needs perfect|great|late|early|startjump|mash|never|human:SIGMA|off, got 'clever'"},
        {"bot human:fast",
         "'bot' needs perfect|great|late|early|startjump|mash|never|human:SIGMA|off, "
         "got 'human:fast'"},
        {"restart now", "unexpected argument 'now'"},
        {"state all", "unexpected argument 'all'"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.line);
        // A line that raises nothing gives "", in which no expected text is found, so a wrongly
        // accepted line fails here too.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.line << " -> " << message;
    }
    // Arguments are checked before anything is done: "click StartBtn now" must not click and then
    // complain.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScenarioDriverTest, RunStopsAtTheFirstBadLineAndNamesIt) {
    // Comments and blank lines count towards the line number, so the bad line is the fourth. One
    // frame ran before it, and the 100 frames after it must not run.
    std::istringstream in("# fixture\n\nframes 1\nclick HiddenBtn\nframes 100\n");
    std::ostringstream err;
    EXPECT_EQ(driver->Run(in, err), 1);
    EXPECT_EQ(err.str(), "sprint-hurdles: script line 4: widget HiddenBtn is hidden\n");
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(ScenarioDriverTest, FramesWaitAndUntilAdvanceByFrameTime) {
    struct Case {
        std::string line;
        int64_t frames;
    };
    // Seconds become frames at 60 a second, and a part of a frame counts as a whole one: 0.01 s is
    // 0.6 frames and takes 1, while 0.5 s takes exactly 30.
    const std::vector<Case> cases = {
        {"frames 0", 0},  {"frames 3", 3},  {"wait 0", 0},
        {"wait 0.5", 30}, {"wait 0.01", 1}, {"wait 2", 120},
    };
    for (const Case& c : cases) {
        const int64_t before = Time::frameCount();
        driver->Execute(c.line);
        EXPECT_EQ(Time::frameCount() - before, c.frames) << c.line;
    }
    // Seven frames ahead is well inside the 60 frames that "until paused 1" may use, so the wait
    // must end on the condition and not on its timeout.
    const int64_t pauseAt = Time::frameCount() + 7;
    driver->session().world().CreateGameObject("Pauser")->AddComponent<PauseAt>(pauseAt);
    driver->Execute("until paused 1");
    EXPECT_EQ(Time::frameCount(), pauseAt);
    driver->Execute("until paused 0");  // already true: no frame
    EXPECT_EQ(Time::frameCount(), pauseAt);
}

TEST_F(ScenarioDriverTest, UntilGivesUpAfterItsTimeout) {
    // Registered for this test alone; the name is gone again when the object leaves scope.
    const DriverConditions::Registration never{"test_never", [] { return false; }};
    EXPECT_NE(ErrorOf("until test_never 1").find("not reached within 1 s"), std::string::npos);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NE(ErrorOf("until test_never").find("not reached within 120 s"), std::string::npos);
    // Without a number the timeout is 120 s, or 7200 frames, on top of the 60 already used: 7260
    // in all. The frames spent on a failed wait still count.
    EXPECT_EQ(Time::frameCount(), 60 + 120 * 60);
}

TEST_F(ScenarioDriverTest, PrefsRestartAndStateWorkTogether) {
    // A text value is the raw rest of the line, so the double space and the '#' part belong to it.
    // The prefs are written before "restart" and read after it, which shows that they outlast the
    // world.
    Run("state\n"
        "prefs set Gold int 7\n"
        "prefs set TomorrowRewardTime text 2027-01-02  03:04:05 # not a comment\n"
        "prefs set Level int 3\n"
        "prefs delete Level\n"
        "prefs set Custom text x\n"
        "frames 5\n"
        "restart\n"
        "frames 2\n"
        "state\n");
    // One build for the first launch and one for the restart.
    EXPECT_EQ(builds, 2);
    const nlohmann::json state = LastState();
    // The frame count starts again at a restart: the 5 frames before it are gone and the 2 after
    // it remain, so the time is 2/60 s.
    EXPECT_EQ(state["frame"], 2);
    EXPECT_NEAR(state["time"].get<double>(), 2.0 / 60, 1e-6);
    EXPECT_EQ(state["time_scale"], 1.0);
    EXPECT_EQ(state["prefs"]["Gold"], 7);
    EXPECT_EQ(state["prefs"]["TomorrowRewardTime"], "2027-01-02  03:04:05 # not a comment");
    // A deleted key of the game is still listed, with null as its value.
    EXPECT_TRUE(state["prefs"]["Level"].is_null());
    EXPECT_FALSE(state["prefs"].contains("Custom"));  // only the game's keys
    for (const char* key :
         {"SkinIndex", "WingIndex", "AllUnlockSkin", "AllUnlockWing", "FirstGame"})
        EXPECT_TRUE(state["prefs"].contains(key) && state["prefs"][key].is_null()) << key;
    // Custom is missing from the report but was stored all the same.
    EXPECT_EQ(PlayerPrefs::GetString("Custom"), "x");
}

TEST_F(ScenarioDriverTest, StateCarriesTheLogSinceThePreviousState) {
    // The switch is global, so it is turned on again below before the checks; a failed assertion
    // in between would leave it off for later tests.
    Debug::SetStderrEnabled(false);
    driver->Execute("state");  // whatever the launch wrote
    // As in a fresh process: no audio output has been seen yet.
    Audio::Attach(nullptr);
    driver->Execute("restart");
    Debug::Log("金币 +10");
    driver->Execute("state");
    Debug::LogError("Level/Level3 加载失败");
    driver->Execute("state");
    // The second restart must add nothing to the log, so the last state has an empty one.
    driver->Execute("restart");
    driver->Execute("state");
    Debug::SetStderrEnabled(true);
    std::vector<nlohmann::json> logs;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        logs.push_back(nlohmann::json::parse(line)["log"]);
    // One entry per "state" command. The first holds whatever the launch logged, so its content is
    // left unchecked.
    ASSERT_EQ(logs.size(), 4u);
    // A headless run is silent and says so once, not again at a restart.
    EXPECT_EQ(logs[1],
              nlohmann::json::array({"Audio: no output device; the game runs silent", "金币 +10"}));
    // An error carries the "[error]" prefix, and the lines already given to the previous state do
    // not come back.
    EXPECT_EQ(logs[2], nlohmann::json::array({"[error] Level/Level3 加载失败"}));
    EXPECT_EQ(logs[3], nlohmann::json::array());
}

TEST_F(ScenarioDriverTest, ClockStartsFixedAndFollowsFrameTime) {
    EXPECT_EQ(Clock::Now().ToString(), ScenarioDriver::kClockStart);
    // From noon, 61 s lead to 12:01:01 and 1.5 hours more to 13:31:01. The restart in between
    // neither stops the clock nor sets it back.
    Run("wait 61\nrestart\nclock advance 1.5\n");
    EXPECT_EQ(Clock::Now().ToString(), "2025-01-01 13:31:01");
    // 60 frames are one second, just enough to carry the date over into the next day and month.
    Run("clock set \"2027-06-30 23:59:59\"\nframes 60\n");
    EXPECT_EQ(Clock::Now().ToString(), "2027-07-01 00:00:00");
}

TEST_F(ScenarioDriverTest, ExtensionHandlersGetTheirCommands) {
    std::vector<std::string> handled;
    // Rest(1) is the tail after the command word, so the handler sees "fill off" and not "ads".
    const DriverCommands::Registration ads{
        "ads", [&](const ScriptLine& line) { handled.push_back(std::string(line.Rest(1))); }};
    const DriverCommands::Registration extra{"confetti", [&](const ScriptLine& line) {
                                                 // For an added command the number of words is the
                                                 // handler's own business, so it checks before it
                                                 // reads word 1. Its ScriptError reaches the caller
                                                 // with the text unchanged.
                                                 if (line.size() < 2)
                                                     throw ScriptError("confetti needs a colour");
                                                 handled.push_back(line[1]);
                                             }};
    Run("ads fill off\nads fail banner\nconfetti red\n");
    EXPECT_EQ(handled, (std::vector<std::string>{"fill off", "fail banner", "red"}));
    EXPECT_EQ(ErrorOf("ads fail video").find("got 'video'") != std::string::npos, true);
    EXPECT_EQ(handled.size(), 3u);  // invalid ads lines never reach the handler
    EXPECT_EQ(ErrorOf("confetti"), "confetti needs a colour");
}

TEST_F(ScenarioDriverTest, ContributorsAddKeysOrLeaveThemOut) {
    bool present = true;
    // The flag is captured by reference, so one registration can be tried with and without a
    // value.
    const StateReport::Registration key{"test_part", [&]() -> std::optional<nlohmann::json> {
                                            if (!present) return std::nullopt;
                                            return nlohmann::json{{"frame", Time::frameCount()}};
                                        }};
    Run("frames 4\nstate\n");
    // Frame 4 shows that the contributor is asked when the state is printed, not when it is
    // registered.
    EXPECT_EQ(LastState()["test_part"]["frame"], 4);
    present = false;
    Run("state\n");
    EXPECT_FALSE(LastState().contains("test_part"));
}

// Writes down its strategy and the frame count at each call. The log belongs to the test, so the
// entries survive when the driver replaces the bot.
class CountingBot : public Bot {
  public:
    CountingBot(std::vector<std::string>& log, BotStrategy strategy)
        : log_(log), strategy_(strategy) {}
    void BeforeFrame(GameSession& session) override {
        log_.push_back(
            std::string(BotStrategyName(strategy_)) + "@" +
            std::to_string(session.world().objects().size() > 0 ? Time::frameCount() : -1));
    }

  private:
    std::vector<std::string>& log_;
    BotStrategy strategy_;
};

TEST_F(ScenarioDriverTest, BotPlaysEveryFrameAndSurvivesRestart) {
    std::vector<std::string> log;
    std::vector<Bot::Role> roles;
    const Bot::FactoryRegistration factory{[&](BotStrategy s, Bot::Role role) {
        roles.push_back(role);
        return std::make_unique<CountingBot>(log, s);
    }};
    // Two frames log great@0 and great@1. The restart sets the count to 0, so the next is great@0,
    // and the new strategy goes on with early@1. The three frames after "bot off" log nothing.
    Run("bot great\nframes 2\nrestart\nframes 1\nbot early\nframes 1\nbot off\nframes 3\n");
    // Asked before each frame, with the frame count of the frame before it.
    EXPECT_EQ(log, (std::vector<std::string>{"great@0", "great@1", "great@0", "early@1"}));
    // The factory is asked three times: for "bot great", at the restart and for "bot early".
    EXPECT_EQ(roles, std::vector<Bot::Role>(3, Bot::Role::JumpOnly));
}

}  // namespace
