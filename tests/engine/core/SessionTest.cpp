/*
 * Checks that per-session state (typed objects, published components, the clock and the screen
 * size) starts afresh in a newer session and returns untouched when that session ends. Each test
 * nests scopes: an outer Session or World changes something, an inner one is built and inspected,
 * and then the outer one is read again. The static calls follow whichever session is current, so
 * the order of the scopes decides what every check reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Published.h"
#include "engine/core/Session.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

std::vector<std::string> destroyed;

template <int N>
struct Piece {
    int value = N;
    // Logs N rather than value, so the 10 and 20 a test assigns don't show in the log.
    ~Piece() { destroyed.push_back("piece " + std::to_string(N)); }
};

TEST(SessionTest, EachSessionStartsFromTheInitialisersAndEndsNewestFirst) {
    destroyed.clear();
    {
        Session first;
        Session::Current().Get<Piece<1>>().value = 10;
        Session::Current().Get<Piece<2>>().value = 20;
        {
            Session nested;
            EXPECT_EQ(&Session::Current(), &nested);
            EXPECT_EQ(Session::Current().Get<Piece<1>>().value, 1) << "nothing carried over";
        }
        EXPECT_EQ(&Session::Current(), &first);
        EXPECT_EQ(Session::Current().Get<Piece<1>>().value, 10);
        // The nested session has already logged its own "piece 1"; clearing here leaves only what
        // the end of `first` adds.
        destroyed.clear();
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"piece 2", "piece 1"}));
}

class Hud : public Component {
  public:
    static inline Published<Hud> Instance;
    void Awake() override { Instance.Publish(this); }
    // Passes this, so a Hud that is no longer the published one leaves its successor in place.
    ~Hud() override { Instance.Unpublish(this); }
};

TEST(SessionTest, APublishedInstanceBelongsToItsWorldsSession) {
    Hud* first = nullptr;
    {
        World world;
        first = world.CreateGameObject("hud")->AddComponent<Hud>();
        EXPECT_EQ(Hud::Instance.get(), first);
        {
            World relaunch;
            EXPECT_EQ(Hud::Instance.get(), nullptr) << "a new world sees no earlier instance";
            Hud* second = relaunch.CreateGameObject("hud")->AddComponent<Hud>();
            EXPECT_EQ(Hud::Instance.get(), second);
        }
        EXPECT_EQ(Hud::Instance.get(), first);

        // Unpublishing clears only the instance still published.
        Hud standIn;
        Hud::Instance = &standIn;
        // The destructor of `first` runs Unpublish(first) while standIn is published, so the
        // pointer must stay.
        first->gameObject()->world().Destroy(first->gameObject());
        world.Frame(0.02f, 0.02f);
        EXPECT_EQ(Hud::Instance.get(), &standIn);
        Hud::Instance = nullptr;
    }
    EXPECT_EQ(Hud::Instance.get(), nullptr);
}

// A world that ran a while at half speed on a small screen.
void RunHalfSpeedOnASmallScreen(World& world) {
    Screen::SetSize(540, 960);
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i) world.Frame(0.1f, 0.1f);
}

TEST(SessionTest, TheClockAndTheScreenBelongToTheWorldsSession) {
    World world;
    RunHalfSpeedOnASmallScreen(world);
    {
        World relaunch;
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_EQ(Time::time(), 0);
        EXPECT_EQ(Time::realtimeSinceStartup(), 0);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_EQ(Screen::height(), 1920);
        relaunch.Frame(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
        EXPECT_EQ(Time::frameCount(), 1);
    }
    // The world that was running goes on from where it stood.
    EXPECT_EQ(Time::frameCount(), 3);
    // Three frames of 0.1 s at half speed give 3 × 0.1 × 0.5 = 0.15 s of game time, while real
    // time counts the full 0.3 s.
    EXPECT_NEAR(Time::time(), 0.15, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3, 1e-6);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Screen::width(), 540);
    world.Frame(0.1f, 0.1f);
    // 0.1 × 0.5: the outer world's scale applies again, not the inner world's 1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

}  // namespace
