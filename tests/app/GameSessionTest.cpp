/*
 * Starts real GameSession objects on a temporary data folder and checks what a session sets up and
 * what it leaves behind. The screen, the main camera, the resource root and the bound preferences
 * store are reached through static calls, so the tests look at them during a session and after it
 * ends. Sessions follow one another and do not overlap, with scopes and loop bodies ending one
 * before the next begins.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

class GameSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("session-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        // One test points the root at a folder without assets; the setting is shared by the
        // process and would break the tests after it.
        Resources::SetRoot(SPRINT_ASSET_DIR);
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;
};

// The inner braces end the first session, which unbinds its store, before the second opens the
// same folder. The value 5 can therefore only have come from the file.
TEST_F(GameSessionTest, LoadsTheRaceSceneOverTheDataDirsStore) {
    {
        GameSession session({dataDir / "nested", {}});
        GameObject* canvas = session.world().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        EXPECT_NE(canvas->GetComponent<Canvas>(), nullptr);
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_EQ(Camera::main()->gameObject()->tag(), "MainCamera");

        EXPECT_EQ(session.store().path(), dataDir / "nested" / PrefsStore::kFileName);
        PlayerPrefs::SetInt("Gold", 5);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));  // unbound: a fresh in-memory store
    GameSession again({dataDir / "nested", {}});
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 5);
}

TEST_F(GameSessionTest, TheSceneIsBuiltOnTheConfiguredScreenAgainAtEachLaunch) {
    GameSession::Config config{dataDir, {}};
    config.screenWidth = 720;
    config.screenHeight = 1280;
    // The second pass shows that a launch after an earlier session gets the same screen and canvas
    // size again.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        GameSession session(config);
        EXPECT_EQ(Screen::width(), 720);
        EXPECT_EQ(Screen::height(), 1280);
        const Rect canvas = Canvas::ScreenRect(*session.world().Find("Canvas")->transform());
        EXPECT_FLOAT_EQ(canvas.max.x - canvas.min.x, 720);
        EXPECT_FLOAT_EQ(canvas.max.y - canvas.min.y, 1280);
    }
}

// A spine of the race's runners, turning with the idle clip only when poses are applied.
const Transform* SomeSpine(const World& world) {
    // Inactive objects are passed over, since their pose would not show whether clips are applied.
    // The result belongs to the world and is valid only while its session lives; null means no
    // such object.
    for (const auto& object : world.objects())
        if (object->name() == "Bip001 Spine" && object->activeInHierarchy())
            return object->transform();
    return nullptr;
}

TEST_F(GameSessionTest, OnlyADrawnSessionPosesTheSkeletons) {
    for (const bool drawn : {false, true}) {
        GameSession session({dataDir, {}, drawn});
        // Lets the scene run a little before the first rotation is taken.
        for (int i = 0; i < 10; ++i) session.Step();
        const Transform* spine = SomeSpine(session.world());
        ASSERT_NE(spine, nullptr);
        // A copy, so the later steps cannot change the value compared against.
        const Quaternion before = spine->localRotation();
        for (int i = 0; i < 30; ++i) session.Step();
        // Works in both directions: a drawn session must have turned the spine, and a headless one
        // must have left the rotation exactly as it was.
        EXPECT_EQ(spine->localRotation() != before, drawn) << (drawn ? "drawn" : "headless");
    }
}

TEST_F(GameSessionTest, ASceneThatDoesNotLoadIsReportedAndLeavesNothingBound) {
    // SetUp removed the data folder, so this path does not exist and the scene cannot be found.
    Resources::SetRoot((dataDir / "no-assets").string());
    try {
        GameSession session({dataDir, {}});
        FAIL() << "a session without its scene started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the scene Scenes/Race did not load"),
                  std::string::npos)
            << e.what();
    }
    // An empty path means no file-backed store is bound, even though the constructor threw and no
    // session object was left to clean up.
    EXPECT_EQ(PlayerPrefs::Store().path(), "");
}

}  // namespace
