/*
 * Loads scene fixtures through Resources and reads the result back from RenderSettings, whose fog
 * values are static and so outlive any one scene or test. The fixture resets them around each
 * test, and the tests reset them again between loads, so that a value seen afterwards can only be
 * a default or the work of the latest load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using namespace engine;

namespace {

class SceneLookTest : public resources_test::ResourceTest {
  protected:
    // The base fixture is set up first and torn down last. The reset at both ends keeps fog from
    // leaking in from an earlier test or out to a later one.
    void SetUp() override {
        ResourceTest::SetUp();
        RenderSettings::Reset();
    }
    void TearDown() override {
        RenderSettings::Reset();
        ResourceTest::TearDown();
    }
    World world;
};

TEST_F(SceneLookTest, ASceneSetsTheFogItNamesAndLeavesTheRest) {
    struct Case {
        const char* scene;
        bool fog;
        Color color;
        float start, end;
        int errors;
    };
    // Read right after the reset in SetUp, so these are the defaults, and the expectations follow
    // them if they change.
    const Color plain = RenderSettings::fogColor();
    const float start = RenderSettings::fogStartDistance();
    const float end = RenderSettings::fogEndDistance();
    const Case cases[] = {
        {"scenes/Foggy", true, {0.2f, 0.4f, 0.6f, 1}, 12, 90, 0},
        {"scenes/Race", false, plain, start, end, 0},  // says nothing of its look
        {"scenes/MisspeltFog", true, plain, start, end, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Without this, Race would still show the fog that Foggy had just set, since it sets none
        // itself.
        RenderSettings::Reset();
        ASSERT_FALSE(Resources::LoadScene(c.scene).empty());
        EXPECT_EQ(RenderSettings::fog(), c.fog);
        EXPECT_NEAR(RenderSettings::fogColor().r, c.color.r, 1e-3f);
        EXPECT_NEAR(RenderSettings::fogColor().g, c.color.g, 1e-3f);
        EXPECT_NEAR(RenderSettings::fogColor().b, c.color.b, 1e-3f);
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), c.start);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), c.end);
    }
    EXPECT_EQ(ErrorsWith({"MisspeltFog.json", "\"renderSettings.fogEnd\""}), 1)
        << testing::PrintToString(Errors());
    // Errors pile up over the three loads, so one in total means that Foggy and Race reported
    // nothing.
    EXPECT_EQ(Errors().size(), 1u);
}

// The file is read once and kept (a launch checks it, then the session builds it): every
// later build still makes fresh objects and sets the scene's look again.
TEST_F(SceneLookTest, ASceneReadOnceBuildsAgainAndSetsItsLookEachTime) {
    const std::vector<GameObject*> first = Resources::LoadScene("scenes/Foggy");
    ASSERT_EQ(first.size(), 1u);
    // Wipes what the first load set, so the fog checks below can pass only if the second load
    // applies the look again.
    RenderSettings::Reset();
    const std::vector<GameObject*> second = Resources::LoadScene("scenes/Foggy");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(second[0]->name(), "Ground");
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 90);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

}  // namespace
