// The game in an offscreen window, driven by real SDL events (SDL_PushEvent) through
// the front end's own loop: what a player's mouse, finger, keys and focus do.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/PlayersRunner.h"
#include "app/driver/DriverConditions.h"
#include "app/driver/WidgetLocator.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/Clock.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Random.h"
#include "engine/services/StopRequest.h"
#include "engine/ui/Canvas.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// Counts the frames in which the engine's pointer went down.
class PressCounter : public engine::Component {
  public:
    explicit PressCounter(int& presses) : presses_(presses) {}
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) ++presses_;
    }

  private:
    int& presses_;
};

bool Holds(const char* condition) {
    return (*DriverConditions::Find(condition))();
}

// A landscape window, so every pointer goes through the letterbox mapping.
class WindowFrontEndTest : public ::testing::Test {
  protected:
    static constexpr int kWindowWidth = 960;
    static constexpr int kWindowHeight = 540;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Screen::SetSize(1080, 1920);
        engine::WindowOptions options;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        options.visible = false;
        std::ostringstream err;
        front = WindowFrontEnd::Open(options, err);
        if (!front) GTEST_SKIP() << err.str();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        data = fs::temp_directory_path() /
               ("window-front-end-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        engine::Clock::Set(engine::DateTime::Parse("2025-01-01 12:00:00").value());
        engine::Random::InitState(1);
        session = std::make_unique<GameSession>(GameSession::Config{data, {}});
    }
    void TearDown() override {
        session.reset();
        front.reset();
        engine::Clock::FollowSystem();
        fs::remove_all(data);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(front->PlayFrame(*session, GameSession::kFrameSeconds));
    }
    // Frames until the condition holds; false when it has not within `limit` frames.
    bool FramesUntil(const std::function<bool()>& holds, int limit = 60 * 60) {
        for (int i = 0; i < limit && !holds(); ++i)
            if (!front->PlayFrame(*session, GameSession::kFrameSeconds)) return false;
        return holds();
    }

    // Where a widget's centre is in window points: a 960×540 window shows the
    // 1080×1920 screen in a centred 303×540 viewport, 328 points from the left.
    Vector2 WindowPointOf(const std::string& widget) {
        engine::GameObject* object = WidgetLocator(session->world()).Find(widget);
        const Vector2 screen = engine::Canvas::ScreenRect(*object->transform()).center();
        const float scale = 540.0f / 1920.0f;
        return {328 + screen.x * scale, kWindowHeight - screen.y * scale};
    }

    Uint32 WindowId() { return SDL_GetWindowID(front->window().handle()); }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, Vector2 at, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = WindowId();
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        Push(event);
    }
    void Finger(Uint32 type, Vector2 at) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = WindowId();
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        event.tfinger.x = at.x / kWindowWidth;
        event.tfinger.y = at.y / kWindowHeight;
        Push(event);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        Push(event);
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = what;
        Push(event);
    }
    void StartTheRace() {
        Frames(2);
        const Vector2 start = WindowPointOf("StartBtn");
        Mouse(SDL_MOUSEBUTTONDOWN, start);
        Mouse(SDL_MOUSEBUTTONUP, start);
        ASSERT_TRUE(FramesUntil([] { return Holds("racing"); }));
    }

    std::unique_ptr<WindowFrontEnd> front;
    std::unique_ptr<GameSession> session;
    fs::path data;
};

TEST_F(WindowFrontEndTest, MouseClickOnTheStartButtonStartsTheRace) {
    Frames(2);
    ASSERT_TRUE(Holds("ready"));
    // A click beside the button, in the letterbox bar, starts nothing.
    const Vector2 start = WindowPointOf("StartBtn");
    Mouse(SDL_MOUSEBUTTONDOWN, {100, start.y});
    Mouse(SDL_MOUSEBUTTONUP, {100, start.y});
    EXPECT_FALSE(FramesUntil([] { return Holds("racing"); }, 120));
    Mouse(SDL_MOUSEBUTTONDOWN, start);
    Mouse(SDL_MOUSEBUTTONUP, start);
    EXPECT_TRUE(FramesUntil([] { return Holds("racing"); }));
}

TEST_F(WindowFrontEndTest, ATouchTapAndItsSyntheticMouseEventsCountOnce) {
    int presses = 0;
    session->world().CreateGameObject("counter")->AddComponent<PressCounter>(presses);
    Frames(2);
    const Vector2 start = WindowPointOf("StartBtn");
    // SDL's own order: each synthetic mouse event comes just before its finger event.
    Mouse(SDL_MOUSEBUTTONDOWN, start, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, start);
    Mouse(SDL_MOUSEBUTTONUP, start, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, start);
    Frames(10);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(FramesUntil([] { return Holds("racing"); }));
}

// The first race is the guided one: it stops the clock in the first jump zone until
// the jump button is pressed.
TEST_F(WindowFrontEndTest, SpaceInAJumpZoneJumps) {
    StartTheRace();
    ASSERT_TRUE(FramesUntil([] { return Holds("paused"); }));
    const PlayerController* runner = PlayersRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(runner->isEnterJumpRegion);
    Frames(5);
    EXPECT_EQ(runner->CurrentState, PlayerStates::Run);
    Key(SDLK_SPACE, true);
    Key(SDLK_SPACE, false);
    EXPECT_TRUE(FramesUntil([&] { return runner->CurrentState == PlayerStates::Jump; }, 30));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(WindowFrontEndTest, AwayPausesTheGameAndBackResumesIt) {
    StartTheRace();
    const PlayerController* runner = PlayersRunner();
    ASSERT_NE(runner, nullptr);
    const std::pair<SDL_WindowEventID, SDL_WindowEventID> cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& [away, back] : cases) {
        Frames(10);
        const double time = engine::Time::time();
        const float z = runner->transform()->position().z;
        Window(away);
        Frames(3);  // each waits on the event queue a while
        EXPECT_TRUE(front->paused()) << int(away);
        EXPECT_TRUE(engine::Audio::Paused()) << int(away);
        EXPECT_EQ(engine::Time::time(), time) << int(away);
        EXPECT_EQ(runner->transform()->position().z, z) << int(away);
        Window(back);
        Frames(20);
        EXPECT_FALSE(front->paused()) << int(back);
        EXPECT_FALSE(engine::Audio::Paused()) << int(back);
        EXPECT_GT(engine::Time::time(), time) << int(back);
        EXPECT_GT(runner->transform()->position().z, z) << int(back);
    }
}

// The player's loop a turn at a time, as the browser turns it: each frame lasts what
// the pacer measured, time away is not game time, and a closed window ends the loop.
TEST_F(WindowFrontEndTest, EachTurnOfThePlayersLoopPlaysTheTimeThePacerMeasured) {
    double now = 100;
    engine::FramePacer pacer(
        false, [&] { return now; }, [](double) {});
    const auto turn = [&](double seconds) {
        now += seconds;
        const double before = engine::Time::realtimeSinceStartup();
        EXPECT_TRUE(front->PlayTurn(*session, pacer));
        return engine::Time::realtimeSinceStartup() - before;
    };
    EXPECT_NEAR(turn(0), 1.0 / 60, 1e-6) << "the first frame gets one cap frame";
    EXPECT_NEAR(turn(0.040), 0.040, 1e-6);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(turn(0.040), 0);
    EXPECT_TRUE(front->paused());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_NEAR(turn(5), 1.0 / 60, 1e-6) << "back from away: a fresh start, not 5 s";
    EXPECT_NEAR(turn(0.020), 0.020, 1e-6);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(front->PlayTurn(*session, pacer));
}

}  // namespace

namespace {

// The player's loop, closed at its first frame: whether it had sound is told by the
// log, where a session with no output says that it runs silent.
TEST_F(WindowFrontEndTest, ThePlayersLoopHasSoundWhereADeviceOpensAndSaysWhenNot) {
    session.reset();  // Play makes its own
    struct Case {
        const char* driver;
        bool silent;
    };
    for (const Case& c : {Case{"dummy", false}, Case{"no-such-driver", true}}) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        engine::Audio::Attach(nullptr);  // as in a fresh process
        const log_test::CapturedLog log;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
        EXPECT_EQ(front->Play(GameSession::Config{data, {}}), 0);
        bool saidSilent = false;
        bool saidWhy = false;
        for (const engine::LogEntry& entry : log->entries()) {
            saidSilent = saidSilent || entry.text.find("runs silent") != std::string::npos;
            saidWhy = saidWhy || entry.text.find("cannot open a sound device") != std::string::npos;
        }
        EXPECT_EQ(saidSilent, c.silent);
        EXPECT_EQ(saidWhy, c.silent);
        EXPECT_FALSE(engine::Audio::HasOutput()) << "closed with the loop";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    unsetenv("SDL_AUDIODRIVER");
}

// Plays one frame of the player's loop: the disk is full at first, so the write is
// kept in memory; then the disk has room again (or not) and the window is closed or
// the game is sent SIGTERM.
class WriteThenStop : public engine::Component {
  public:
    WriteThenStop(prefs_test::FaultyDisk& disk, bool freed, std::function<void()> stop)
        : disk_(disk), freed_(freed), stop_(std::move(stop)) {}
    void Update() override {
        if (done_) return;
        done_ = true;
        disk_.SetFull(true);
        engine::PlayerPrefs::SetInt("Gold", 1496);
        disk_.SetFull(!freed_);
        stop_();
    }

  private:
    prefs_test::FaultyDisk& disk_;
    bool freed_;
    std::function<void()> stop_;
    bool done_ = false;
};

// Plays the player's loop through one WriteThenStop; the exit status and standard
// error.
std::pair<int, std::string> PlayAndStop(WindowFrontEnd& front, const fs::path& data,
                                        prefs_test::FaultyDisk& disk, bool freed,
                                        const std::function<void()>& stop) {
    const log_test::CapturedLog log;
    GameSession::Config config{data, [&](engine::World& world) {
                                   world.CreateGameObject("writer")->AddComponent<WriteThenStop>(
                                       disk, freed, stop);
                               }};
    ::testing::internal::CaptureStderr();
    const int status = front.Play(config);
    std::string err = ::testing::internal::GetCapturedStderr();
    disk.SetFull(false);
    return {status, err};
}

// What the store kept in memory while the disk was full is saved by the final save
// point when the window closes.
TEST_F(WindowFrontEndTest, ClosingTheWindowEndsAtTheFinalSavePoint) {
    session.reset();  // Play makes its own
    prefs_test::FaultyDisk disk;
    const auto [status, err] = PlayAndStop(*front, data, disk, true, [this] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
    });
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(engine::PrefsStore::OpenFile(data)->GetInt("Gold", -1), 1496);
}

// SIGTERM ends the loop the same way; when the disk still has no room, standard error
// says so and the status is 1.
TEST_F(WindowFrontEndTest, SigtermEndsThePlayersLoopAtTheFinalSavePoint) {
    session.reset();
    engine::StopRequest::Install();
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "disk freed" : "disk still full");
        fs::remove_all(data);
        prefs_test::FaultyDisk disk;
        const auto [status, err] = PlayAndStop(*front, data, disk, freed, [] { raise(SIGTERM); });
        EXPECT_EQ(status, freed ? 0 : 1);
        EXPECT_EQ(err.find("could not be saved") != std::string::npos, !freed) << err;
        EXPECT_EQ(engine::PrefsStore::OpenFile(data)->GetInt("Gold", -1), freed ? 1496 : -1);
    }
}

}  // namespace
