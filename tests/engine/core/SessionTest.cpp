/*
 * Checks that state kept per session starts fresh and is torn down with its session. Sessions
 * nest: the newest is current, and ending it brings back the one before. A World has a session
 * too, so the instance a Hud publishes is not seen from a world created later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Published.h"
#include "engine/core/Session.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Lives outside the sessions, because the pieces write to it while a session is ending.
std::vector<std::string> destroyed;

// Each N makes a distinct type, so Get keeps a separate object for it.
template <int N>
struct Piece {
    int value = N;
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
        // Drops the line left by the nested session's piece 1, so only the outer teardown is
        // compared.
        destroyed.clear();
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"piece 2", "piece 1"}));
}

class Hud : public Component {
  public:
    static inline Published<Hud> Instance;
    void Awake() override { Instance.Publish(this); }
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
        first->gameObject()->world().Destroy(first->gameObject());
        world.Frame(0.02f, 0.02f);
        EXPECT_EQ(Hud::Instance.get(), &standIn);
        // standIn is a local, so the pointer is cleared before it goes out of scope.
        Hud::Instance = nullptr;
    }
    EXPECT_EQ(Hud::Instance.get(), nullptr);
}

}  // namespace
