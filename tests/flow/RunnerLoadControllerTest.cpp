/*
 * Exercises RunnerLoadController, which turns saved progress into a layout, a player's runner and
 * its NPCs, and saves the level step when a race ends. LoaderScene builds a small world around the
 * loader, and the tests read the results from the flow controller's PlayerList and the loader's
 * nowLevelGo. The preference store and the random seed are shared state that the fixture's SetUp
 * renews, so a test that loops over launches calls it again for each one. Order matters:
 * preferences are written before the load that reads them, and a finished race goes through
 * GameOver, Init and then RePlay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MathTypes.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Random.h"
#include "flow/CamerasController.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/PlayerController.h"
#include "tests/engine/services/CapturedLog.h"
#include "tests/flow/LoaderAssets.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// Path from a runner's root to the neck bone, under which the wings hang.
const char* const kNeck = "Player/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck";
// The position in this list matches the birth point: index 0 names the NPC at the first point, and
// so on.
const std::vector<std::string> kNpcNames = {"Tom", "David", "Will", "Black"};

// The race scene's loading side: the flow controller, the loader with its birth
// points and the race camera, built as a scene load builds them; nothing started.
class LoaderScene {
  public:
    explicit LoaderScene(int npcBirths = 4) {
        // All objects and references are set up between BeginBuild and EndBuild, so the birth
        // points and the camera are in place before the first frame starts anything.
        world.BeginBuild();
        loader =
            world.CreateGameObject("RunnerLoadController")->AddComponent<RunnerLoadController>();
        game = world.CreateGameObject("RunnerGameController")->AddComponent<RunnerGameController>();
        camera = world.CreateGameObject("CamerasController")->AddComponent<CamerasController>();
        camera->CamertaTrans = world.CreateGameObject("Main Camera")->transform();
        playerBorn = world.CreateGameObject("PlayerBorn");
        loader->PlayerBorn = playerBorn;
        for (int i = 0; i < npcBirths; ++i) {
            GameObject* born = world.CreateGameObject("NPCBorn" + std::to_string(i));
            // The points stand at x = 1.5, 3.0, 4.5 and 6.0, so no two NPCs share a position.
            born->transform()->SetPosition(Vector3(1.5f * static_cast<float>(i + 1), 0, 0));
            // The scene keeps its own list beside the loader's, so a test can blank an entry in
            // the loader's without losing the object here.
            npcBorn.push_back(born);
            loader->NPCBorn.push_back(born);
        }
        world.EndBuild();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame, kFrame);
    }
    // Scene start, and the flow controller's runner reset that follows it.
    void StartScene() {
        Frames();
        // The limit of 20 frames is ample for the largest scene, whose five runners are reset one
        // per frame. It also means that a reset that never ended would fail a check and not hang
        // the test.
        for (int i = 0; i < 20 && world.coroutines().Count(*game, "dely") > 0; ++i) Frames();
    }

    // Gives plain pointers in PlayerList order. They are valid only until the loader replaces
    // those runners, so tests that need to see a destruction hold an engine::Ref.
    std::vector<PlayerController*> Runners() const {
        std::vector<PlayerController*> runners;
        for (const auto& entry : game->PlayerList) runners.push_back(entry.get());
        return runners;
    }
    PlayerController* Player() const {
        for (PlayerController* runner : Runners())
            if (runner && runner->PlayerType == PlayerType::Player) return runner;
        return nullptr;
    }
    std::vector<std::string> NpcNames() const {
        std::vector<std::string> names;
        for (PlayerController* runner : Runners())
            if (runner && runner->PlayerType == PlayerType::Npc)
                names.push_back(runner->MyselfName);
        return names;
    }
    // Gives an empty name when there is no layout, so a comparison fails cleanly and nothing is
    // read through an empty reference.
    std::string LayoutName() const { return loader->nowLevelGo ? loader->nowLevelGo->name() : ""; }

    engine::World world;
    RunnerLoadController* loader = nullptr;
    RunnerGameController* game = nullptr;
    CamerasController* camera = nullptr;
    GameObject* playerBorn = nullptr;
    std::vector<GameObject*> npcBorn;
};

// The skin a runner was built from: its model is named "Player<skin>".
int SkinOf(const PlayerController& runner) {
    const std::string& name = runner.gameObject()->name();
    // The prefix must stand at the very start, so "Player12" gives 12 and a name without it gives
    // -1. A name of just "Player" would make std::stoi throw, as no number follows.
    return name.rfind("Player", 0) == 0 ? std::stoi(name.substr(6)) : -1;
}

std::vector<std::string> WingsOf(const PlayerController& runner) {
    std::vector<std::string> wings;
    // A missing neck bone and a bare neck both give an empty list, so an empty result alone does
    // not prove that the bone exists.
    if (engine::Transform* neck = runner.transform()->Find(kNeck))
        for (engine::Transform* child : neck->children())
            wings.push_back(child->gameObject()->name());
    return wings;
}

// Seated on its birth point: child of it, local position zero, local scale one.
void ExpectSeatedOn(const PlayerController& runner, const GameObject* born) {
    EXPECT_EQ(runner.transform()->parent(), born->transform());
    EXPECT_EQ(runner.transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(runner.transform()->localScale(), Vector3(1, 1, 1));
}

void SetLevel(int level) {
    engine::PlayerPrefs::SetInt(GameData::kLevelKey, level);
}
void GuidedRaceDone() {
    // Once this key is stored the launch no longer counts as a first game, so scenes started
    // afterwards load a normal race.
    engine::PlayerPrefs::SetInt(GameData::kFirstGameKey, 1);
}

class RunnerLoadControllerTest : public ::testing::Test {
  protected:
    // Gives an empty store, which stands for a fresh install, and a fixed seed, which makes the
    // random draws the same on every run. Calling it again inside a test wipes what earlier cases
    // saved.
    void SetUp() override {
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
        engine::Random::InitState(11);
    }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }

    std::vector<std::string> Errors() const { return log->Texts(engine::LogLevel::Error); }

    // Both are fixture members, so they exist before any scene that a test builds and outlive it.
    LoaderAssets assets;
    log_test::CapturedLog log;
};

// The guided race raises the level from 0 to 1 whether it is won or lost. The place decides only
// what is loaded next.
TEST_F(RunnerLoadControllerTest, FreshInstallRunsTheGuidedRaceAndRaisesTheLevelWhateverThePlace) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "player won" : "player lost");
        SetUp();
        LoaderScene scene;
        // A stale value that the start of a guided race must set back to 0.
        scene.loader->GuideIndex = 3;
        scene.StartScene();
        EXPECT_EQ(scene.loader->nowGameType, GameType::GUIDE_TYPE);
        EXPECT_EQ(scene.loader->GuideIndex, 0);
        EXPECT_EQ(scene.loader->nowGuanQiaType, GuanQiaType::Normal_Type);
        EXPECT_EQ(scene.LayoutName(), "Level000");
        ASSERT_EQ(scene.Runners().size(), 5u);
        EXPECT_EQ(scene.Runners()[0], scene.Player()) << "the player's runner comes first";
        EXPECT_EQ(scene.NpcNames(), kNpcNames);
        EXPECT_EQ(scene.game->PlayerNum, 5);
        EXPECT_EQ(Errors(), std::vector<std::string>{});

        // Remembered by address, so the replay below can tell runners that were kept from ones
        // that were rebuilt under the same names.
        const std::vector<PlayerController*> racers = scene.Runners();
        GameObject* guidedLayout = scene.loader->nowLevelGo.get();
        scene.game->isFirst = won;
        scene.game->isShowBoxUI = true;
        scene.loader->GameOver();
        EXPECT_EQ(GameData::Level(), 1);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(GameData::kFirstGameKey));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kFirstGameKey), 1);
        EXPECT_FALSE(scene.loader->FirstGame());
        EXPECT_EQ(scene.loader->nowGameType, GameType::NORMAL_TYPE);
        EXPECT_FALSE(scene.game->isShowBoxUI);

        // The replay path: the loader's Init(isFirst), then the flow's RePlay().
        scene.loader->Init(scene.game->isFirst);
        scene.game->RePlay();
        scene.Frames();
        EXPECT_EQ(scene.loader->nowGameType, GameType::NORMAL_TYPE);
        // Only a win makes Init load again. After a loss the guided layout object stays in place
        // although the saved level is already 1, so saving a level does not by itself change the
        // scene.
        if (won) {
            EXPECT_EQ(scene.LayoutName(), "Level001");
            EXPECT_EQ(scene.NpcNames(), kNpcNames) << "fresh NPCs";
            for (size_t i = 1; i < racers.size(); ++i) EXPECT_NE(scene.Runners()[i], racers[i]);
        } else {
            EXPECT_EQ(scene.loader->nowLevelGo.get(), guidedLayout) << "Level000 again";
            EXPECT_EQ(scene.Runners(), racers) << "the same runners";
        }
    }
}

// The level becomes three digits, so 7 gives "Level007" and 12 gives "Level012". Levels 3 and 18
// go to the shared gold layout and not to one with their own number.
TEST_F(RunnerLoadControllerTest, LayoutFollowsTheSavedLevel) {
    struct Case {
        int level;
        const char* layout;
        GuanQiaType kind;
    };
    const Case cases[] = {
        {0, "Level000", GuanQiaType::Normal_Type},  {1, "Level001", GuanQiaType::Normal_Type},
        {7, "Level007", GuanQiaType::Normal_Type},  {12, "Level012", GuanQiaType::Normal_Type},
        {20, "Level020", GuanQiaType::Normal_Type}, {3, "Level_Gold", GuanQiaType::Gold_Type},
        {18, "Level_Gold", GuanQiaType::Gold_Type},
    };
    GuidedRaceDone();
    LoaderScene scene;
    scene.StartScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // This reference turns false once its object is destroyed. It is confirmed to be set
        // first, or the later check would also pass for a layout that had never existed.
        const engine::Ref<GameObject> previous = scene.loader->nowLevelGo;
        ASSERT_TRUE(previous);
        SetLevel(c.level);
        scene.loader->Init(false);
        // Init(false) followed by LoadPrefabs moves one running scene to the newly saved level, so
        // every case also replaces the layout of the case before it.
        scene.loader->LoadPrefabs();
        EXPECT_EQ(scene.loader->nowGuanQiaType, c.kind);
        EXPECT_EQ(scene.loader->nowGameType, GameType::NORMAL_TYPE);
        EXPECT_FALSE(previous) << "the old layout is destroyed";
        ASSERT_EQ(scene.LayoutName(), c.layout);
        EXPECT_EQ(scene.loader->nowLevelGo->transform()->parent(), nullptr);
        // The templates differ in z by their level number, so this shows that the copy keeps its
        // template's position and is not moved to the origin.
        if (c.kind == GuanQiaType::Normal_Type) {
            EXPECT_EQ(scene.loader->nowLevelGo->transform()->position(),
                      Vector3(0, 0, static_cast<float>(c.level)))
                << "at the template's own placement";
        }
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The draw includes layouts such as "Level003", although a saved level of 3 loads the gold layout.
// Level020 is outside the draw and is reached only at level 20 itself.
TEST_F(RunnerLoadControllerTest, LevelsAbove20DrawLayouts1To19AtEveryLoad) {
    GuidedRaceDone();
    for (const int level : {21, 22, 57}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        LoaderScene scene(0);
        scene.StartScene();
        std::set<std::string> drawn;
        // With 19 layouts, 300 loads give each about 16 chances, enough for an even draw to show
        // them all. No extra name may turn up either, because the two sets must be equal.
        for (int load = 0; load < 300; ++load) {
            scene.loader->LoadPrefabs();
            drawn.insert(scene.LayoutName());
        }
        std::set<std::string> expected;
        // Pads by hand to three digits: 9 becomes "Level009" and 10 becomes "Level010".
        for (int n = 1; n <= 19; ++n)
            expected.insert(n < 10 ? "Level00" + std::to_string(n) : "Level0" + std::to_string(n));
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(RunnerLoadControllerTest, MissingLayoutLogsItsLineAndLeavesNone) {
    struct Case {
        int level;
        const char* missing;
        const char* line;
    };
    const Case cases[] = {
        {7, "Level/Level007", "加载Level失败 路径:Level/Level007"},
        {0, "Level/Level000", "加载Level失败 路径:Level/Level000"},
        {8, "Level/Level_Gold", "加载Level失败 金币关卡"},
    };
    GuidedRaceDone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // A new set of assets for each case, so a template removed here is present again for the
        // next one.
        LoaderAssets fresh;
        // Starts on a level whose layout does exist, so there is an old layout to be destroyed
        // when the next load fails.
        SetLevel(6);
        LoaderScene scene(0);
        scene.StartScene();
        const engine::Ref<GameObject> previous = scene.loader->nowLevelGo;
        ASSERT_EQ(scene.LayoutName(), "Level006");
        fresh.Remove(c.missing);
        log->Clear();
        SetLevel(c.level);
        scene.loader->Init(false);
        scene.loader->LoadPrefabs();
        // Exactly one line may be logged. The numbered layouts report their path, while the gold
        // layout has a fixed text without one.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.line});
        EXPECT_FALSE(previous) << "the old layout is gone all the same";
        EXPECT_FALSE(scene.loader->nowLevelGo);
    }
}

// LoadPlayerForScene builds a new runner and drops the old one. The list goes from player, Tom,
// David, Will, Black to Tom, David, Will, Black, player, so code must find the player by type and
// not by index 0.
TEST_F(RunnerLoadControllerTest, PlayerRunnerWearsItsWingAtTheNeck) {
    struct Case {
        int skin;
        int wing;
    };
    const Case cases[] = {{3, 2}, {0, 0}, {12, 5}, {4, 1}, {7, 0}};
    GuidedRaceDone();
    LoaderScene scene;
    scene.StartScene();
    for (const Case& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin) + " wing " + std::to_string(c.wing));
        const engine::Ref<PlayerController> previous = scene.Player();
        scene.loader->LoadPlayerForScene(c.skin, c.wing);
        EXPECT_FALSE(previous) << "the old runner is destroyed";
        ASSERT_EQ(scene.Runners().size(), 5u);
        PlayerController* player = scene.Runners().back();
        ASSERT_TRUE(player);
        EXPECT_EQ(scene.Player(), player) << "one player's runner, appended last";
        EXPECT_EQ(SkinOf(*player), c.skin);
        EXPECT_EQ(player->MyselfName, "Me");
        ExpectSeatedOn(*player, scene.playerBorn);
        EXPECT_EQ(player->gameObject()->GetComponents<PlayerController>().size(), 1u);
        EXPECT_EQ(
            player->playerAnimator.get(),
            player->transform()->Find("Player")->gameObject()->GetComponent<engine::Animator>());
        // The camera has to follow the new runner, since the transform it was following is gone
        // with the old one.
        EXPECT_EQ(scene.camera->TagetTrans.get(), player->transform());

        // Wing 0 means no wing, so nothing may hang at the neck and the placement checks below do
        // not apply.
        if (c.wing == 0) {
            EXPECT_EQ(WingsOf(*player), std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(WingsOf(*player), std::vector<std::string>{"Wing" + std::to_string(c.wing)});
        engine::Transform* wing = player->transform()->Find(kNeck)->GetChild(0);
        EXPECT_EQ(wing->localPosition(), Vector3(0.085f, 0.1f, 0));
        const engine::Quaternion expected = engine::QuaternionFromEuler(Vector3(-98, 90, 0));
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1. Taking its absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(wing->localRotation(), expected)), 1.0f, 1e-5f);
    }
    EXPECT_EQ(scene.NpcNames(), kNpcNames) << "the NPCs stay";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RunnerLoadControllerTest, NpcsAreNamedByBirthPointAndWearAnySkinButTheFirst) {
    GuidedRaceDone();
    SetLevel(2);
    for (const int births : {4, 2, 0}) {
        SCOPED_TRACE(std::to_string(births) + " birth points");
        LoaderScene scene(births);
        scene.Frames();  // scene start; the flow's reset has not moved anyone yet
        // With fewer birth points the names are cut from the end: two points give Tom and David.
        const std::vector<std::string> names(kNpcNames.begin(), kNpcNames.begin() + births);
        EXPECT_EQ(scene.NpcNames(), names);
        // The count is already right here, before the reset has finished, so loading the runners
        // sets it too.
        EXPECT_EQ(scene.game->PlayerNum, births + 1);
        for (int i = 0; i < births; ++i) {
            // Index 0 is the player's runner, which puts the NPC of birth point i at i + 1.
            PlayerController* npc = scene.Runners()[static_cast<size_t>(i) + 1];
            EXPECT_EQ(npc->PlayerType, PlayerType::Npc);
            ExpectSeatedOn(*npc, scene.npcBorn[static_cast<size_t>(i)]);
            EXPECT_EQ(
                npc->playerAnimator.get(),
                npc->transform()->Find("Player")->gameObject()->GetComponent<engine::Animator>());
        }
    }

    LoaderScene scene;
    scene.StartScene();
    PlayerController* player = scene.Player();
    std::set<int> skins;
    for (int load = 0; load < 60; ++load) {
        // Skips the player at the front and holds the NPCs by reference, so their destruction can
        // be seen right after the reload without stepping a frame.
        std::vector<engine::Ref<PlayerController>> before(scene.game->PlayerList.begin() + 1,
                                                          scene.game->PlayerList.end());
        scene.loader->LoadNPCForScene(false);
        for (const auto& old : before) EXPECT_FALSE(old) << "replaced NPCs are destroyed";
        ASSERT_EQ(scene.Runners().size(), 5u);
        EXPECT_EQ(scene.Runners()[0], player);
        EXPECT_EQ(scene.NpcNames(), kNpcNames);
        for (size_t i = 1; i < 5; ++i) skins.insert(SkinOf(*scene.Runners()[i]));
    }
    // Sixty loads of four NPCs give 240 draws, enough to meet every skin. Comparing whole sets
    // also catches a skin 0 or a number past the end of the catalogue.
    std::set<int> allButTheFirst;
    for (int s = 1; s < GameData::MaxSkinNum(); ++s) allButTheFirst.insert(s);
    EXPECT_EQ(skins, allButTheFirst) << "every NPC skin from 1 on, never 0";
}

// A gold race has no NPCs, so the replay into level 4 must create all four again and not expect
// any to be there to replace.
TEST_F(RunnerLoadControllerTest, GoldLevelRacesThePlayerAloneThenTheNextLevelBringsNpcsBack) {
    GuidedRaceDone();
    SetLevel(3);
    LoaderScene scene;
    scene.StartScene();
    EXPECT_EQ(scene.loader->nowGuanQiaType, GuanQiaType::Gold_Type);
    EXPECT_EQ(scene.LayoutName(), "Level_Gold");
    ASSERT_EQ(scene.Runners().size(), 1u);
    EXPECT_EQ(scene.Runners()[0], scene.Player());
    EXPECT_EQ(scene.game->PlayerNum, 1);
    EXPECT_TRUE(scene.game->HurdleList.empty()) << "gold rows register no hurdle";

    SetLevel(4);  // the start button of a gold level raises it
    scene.game->isFirst = true;
    scene.loader->GameOver();
    EXPECT_EQ(GameData::Level(), 4) << "not raised again";
    // Init has to be given isFirst before RePlay runs, because the reset that RePlay starts clears
    // the flag.
    scene.loader->Init(scene.game->isFirst);
    scene.game->RePlay();
    scene.Frames();
    EXPECT_EQ(scene.loader->nowGuanQiaType, GuanQiaType::Normal_Type);
    EXPECT_EQ(scene.LayoutName(), "Level004");
    EXPECT_EQ(scene.NpcNames(), kNpcNames);
    EXPECT_EQ(scene.game->PlayerNum, 5);
}

// A won normal race adds one level, a lost one adds none, a gold race leaves the level alone and a
// guided race adds one either way. The box depends on the level before the step: winning level 4
// saves 5 and shows no box, while winning level 5 saves 6 and shows one.
TEST_F(RunnerLoadControllerTest, GameOverSavesTheLevelStep) {
    struct Case {
        const char* name;
        GameType type;
        GuanQiaType kind;
        int level;
        bool won;
        int levelAfter;
        bool box;
    };
    const Case cases[] = {
        {"lost normal race", GameType::NORMAL_TYPE, GuanQiaType::Normal_Type, 4, false, 4, false},
        {"lost on a box level", GameType::NORMAL_TYPE, GuanQiaType::Normal_Type, 5, false, 5,
         false},
        {"won level 4", GameType::NORMAL_TYPE, GuanQiaType::Normal_Type, 4, true, 5, false},
        {"won level 5", GameType::NORMAL_TYPE, GuanQiaType::Normal_Type, 5, true, 6, true},
        {"won level 10", GameType::NORMAL_TYPE, GuanQiaType::Normal_Type, 10, true, 11, true},
        {"won level 21", GameType::NORMAL_TYPE, GuanQiaType::Normal_Type, 21, true, 22, false},
        {"won gold race", GameType::NORMAL_TYPE, GuanQiaType::Gold_Type, 4, true, 4, false},
        {"lost gold race", GameType::NORMAL_TYPE, GuanQiaType::Gold_Type, 9, false, 9, false},
        {"lost guided race", GameType::GUIDE_TYPE, GuanQiaType::Normal_Type, 0, false, 1, false},
        {"won guided race", GameType::GUIDE_TYPE, GuanQiaType::Normal_Type, 0, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const bool guided = c.type == GameType::GUIDE_TYPE;
        if (!guided) GuidedRaceDone();
        SetLevel(c.level);
        LoaderScene scene;
        // No frame is run in this test, so the type and kind set here are not overwritten by a
        // load at scene start.
        scene.loader->nowGameType = c.type;
        scene.loader->nowGuanQiaType = c.kind;
        scene.game->isFirst = c.won;
        scene.game->isShowBoxUI = true;  // left from an earlier race
        scene.loader->GameOver();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kLevelKey), c.levelAfter);
        EXPECT_EQ(scene.game->isShowBoxUI, c.box);
        EXPECT_EQ(scene.loader->nowGameType, GameType::NORMAL_TYPE);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(GameData::kFirstGameKey));
    }
}

TEST_F(RunnerLoadControllerTest, FirstGameReadsTheStoredKey) {
    {
        // The inner block ends this scene before the later launch is set up, so the two never
        // exist side by side.
        LoaderScene scene(0);
        EXPECT_TRUE(scene.loader->FirstGame()) << "fresh install";
        scene.loader->SetFirstGame(true);  // any write stores the key
        // The default of -1 tells a stored value from a missing key. Although true was passed,
        // FirstGame answers false next, so it is the stored key that counts and not the meaning of
        // the argument.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kFirstGameKey, -1), 1);
        EXPECT_FALSE(scene.loader->FirstGame());
    }

    SetUp();
    GuidedRaceDone();
    LoaderScene later(0);
    EXPECT_FALSE(later.loader->FirstGame()) << "the key from an earlier launch";
    // Only a guided race resets this index, so in a normal race the value has to survive scene
    // start.
    later.loader->GuideIndex = 2;
    later.StartScene();
    EXPECT_EQ(later.loader->nowGameType, GameType::NORMAL_TYPE);
    EXPECT_EQ(later.loader->GuideIndex, 2) << "left alone in a normal race";
}

TEST_F(RunnerLoadControllerTest, InitKeepsTheCrownUnderTheLoaderAndReloadsNpcsOnlyWhenNext) {
    GuidedRaceDone();
    SetLevel(1);
    LoaderScene scene;
    scene.StartScene();
    // Index 2 is the second NPC, one of the runners that Init(true) replaces.
    PlayerController* leader = scene.Runners()[2];
    GameObject* crown = scene.world.CreateGameObject("Crown", leader->transform());
    crown->transform()->SetLocalPosition(Vector3(0, 2, 0));
    scene.game->Crown = crown;
    const Vector3 crownAt = crown->transform()->position();
    const std::vector<PlayerController*> racers = scene.Runners();

    scene.loader->Init(false);
    // The crown changes parent but keeps its world position, so it does not jump on screen when it
    // leaves the runner.
    EXPECT_EQ(crown->transform()->parent(), scene.loader->transform());
    EXPECT_EQ(crown->transform()->position(), crownAt);
    EXPECT_EQ(scene.Runners(), racers);

    // Puts the crown back on an NPC that is about to be replaced. A child is destroyed together
    // with its parent, so the crown survives only if Init moves it to the loader before it drops
    // the old runners.
    crown->transform()->SetParent(leader->transform(), true);
    scene.loader->Init(true);
    scene.Frames();
    EXPECT_TRUE(scene.game->Crown) << "the crown outlives the runner it sat on";
    EXPECT_EQ(scene.Runners()[0], racers[0]);
    for (size_t i = 1; i < racers.size(); ++i) EXPECT_NE(scene.Runners()[i], racers[i]);
}

// A bad skin falls back to 0 and a bad wing to none, each with its own error line, and one does
// not affect the other: skin -1 with wing 2 still gives Wing2.
TEST_F(RunnerLoadControllerTest, SavedIndicesOutsideTheCatalogueFallBack) {
    struct Case {
        int savedSkin;
        int savedWing;
        int skin;
        std::string wing;  // "" for none
        size_t errors;
    };
    // The upper limits differ. Skins count from 0, so the number of skins is already out of range,
    // while wings count from 1 and the number of wings is the last valid index.
    const int skins = GameData::MaxSkinNum();
    const int wings = GameData::MaxWingNum();
    const std::string lastWing = "Wing" + std::to_string(wings);
    const Case cases[] = {
        {skins, 0, 0, "", 1},
        {-1, 2, 0, "Wing2", 1},
        {20, wings + 1, 0, "", 2},
        {5, -3, 5, "", 1},
        {skins - 1, wings, skins - 1, lastWing, 0},
        {0, 1, 0, "Wing1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved skin " + std::to_string(c.savedSkin) + " wing " +
                     std::to_string(c.savedWing));
        SetUp();
        log->Clear();
        engine::PlayerPrefs::SetInt(GameData::kSkinIndexKey, c.savedSkin);
        engine::PlayerPrefs::SetInt(GameData::kWingIndexKey, c.savedWing);
        LoaderScene scene;
        scene.StartScene();
        ASSERT_TRUE(scene.Player());
        EXPECT_EQ(SkinOf(*scene.Player()), c.skin);
        // Inside the loop this list hides the wing count of the same name declared above.
        const std::vector<std::string> wings =
            c.wing.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.wing};
        EXPECT_EQ(WingsOf(*scene.Player()), wings);
        ASSERT_EQ(Errors().size(), c.errors);
        // The skin's error comes first, before one about the wing, and must name the rejected
        // index.
        if (c.skin != c.savedSkin) {
            EXPECT_NE(Errors()[0].find(std::to_string(c.savedSkin)), std::string::npos);
        }
    }
}

// Each case breaks one thing between building the scene and starting it. The runner concerned is
// left out with one error, the others still load, and PlayerNum counts only those that were made.
TEST_F(RunnerLoadControllerTest, AMissingRunnerPartLeavesThatRunnerOut) {
    struct Case {
        const char* name;
        // Gets both the assets and the scene, since a case may take away a model or a birth point.
        std::function<void(LoaderAssets&, LoaderScene&)> breakIt;
        std::vector<std::string> pathsLogged;
        bool player;
        std::vector<std::string> npcs;
    };
    std::vector<Case> cases;
    cases.push_back({"no player birth point",
                     [](LoaderAssets&, LoaderScene& s) { s.loader->PlayerBorn = nullptr; },
                     {"Player/Player0"},
                     false,
                     kNpcNames});
    cases.push_back({"no player model",
                     [](LoaderAssets& a, LoaderScene&) { a.Remove("Player/Player0"); },
                     {"Player/Player0"},
                     false,
                     kNpcNames});
    cases.push_back({"no NPC models",
                     [](LoaderAssets& a, LoaderScene&) {
                         // Every model an NPC could draw is removed, so all four fail whatever the
                         // random skin is. The expected text stops before the number for the same
                         // reason.
                         for (int s = 1; s <= 12; ++s)
                             a.Remove("Player/Player" + std::to_string(s));
                     },
                     {"Player/Player", "Player/Player", "Player/Player", "Player/Player"},
                     true,
                     {}});
    cases.push_back({"a gap among the NPC birth points",
                     [](LoaderAssets&, LoaderScene& s) { s.loader->NPCBorn[1] = nullptr; },
                     {"Player/Player"},
                     true,
                     {"Tom", "Will", "Black"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        log->Clear();
        LoaderAssets fresh;
        LoaderScene scene;
        c.breakIt(fresh, scene);
        scene.StartScene();
        ASSERT_EQ(Errors().size(), c.pathsLogged.size());
        // Errors must come in loading order, one for each expected path.
        for (size_t i = 0; i < c.pathsLogged.size(); ++i)
            EXPECT_NE(Errors()[i].find(c.pathsLogged[i]), std::string::npos) << Errors()[i];
        EXPECT_EQ(scene.Player() != nullptr, c.player);
        EXPECT_EQ(scene.NpcNames(), c.npcs);
        EXPECT_EQ(scene.game->PlayerNum, static_cast<int>(c.npcs.size()) + (c.player ? 1 : 0));
    }

    // Changing the skin to one whose model is missing keeps the runner the player has.
    SetUp();
    log->Clear();
    LoaderScene scene;
    scene.StartScene();
    PlayerController* player = scene.Player();
    // Removed only after scene start, so the player already has a runner when the new model turns
    // out to be missing.
    assets.Remove("Player/Player5");
    scene.loader->LoadPlayerForScene(5, 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Player/Player5"), std::string::npos);
    // The same address proves that the old runner is not dropped until its replacement can be
    // built. The player is then never left without one by a failed skin change.
    EXPECT_EQ(scene.Player(), player);
    EXPECT_EQ(scene.Runners().size(), 5u);
}

}  // namespace
