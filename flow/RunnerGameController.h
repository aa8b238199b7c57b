#pragma once
// Race flow controller: one per race scene, published in Instance from its creation
// step until it is destroyed. It holds the runners taking part, the finish order,
// the scenery and the per-race counters, and drives one race from the runners at
// their birth points to the results: reset (dely), start values (StarGame), the
// camera intro that releases the race (CamerasController), the podium (PodiumStep)
// and the replay (RePlay).
//
// Its creation step loads the tuning profile and saved progress, which the loader's
// creation step needs; hence the lowest execution order of the scene. The timed
// sequences touch one runner per frame and read PlayerList afresh at each step, so
// the loader may replace runners between steps.
//
// A normal podium has three places; a race of fewer runners puts those it has on
// the first places and leaves the rest empty.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "flow/GuanQiaType.h"

class PlayerController;
class PlayerInfo;
class RankCheckPoint;

class RunnerGameController : public engine::Component {
  public:
    static inline engine::Published<RunnerGameController> Instance;

    // Hurdles of the loaded level (appended by obstacle placement), stood up again on
    // a replay of the same level.
    std::vector<engine::Ref<engine::GameObject>> HurdleList;
    // Every runner taking part, in the order the loader added them.
    std::vector<engine::Ref<PlayerController>> PlayerList;
    // A race is running: runners move, the camera follows, the jump button acts.
    bool GameStart = false;
    // The tuning profile, loaded from "PlayerInfo" in the creation step; shared, never
    // written at run time.
    std::shared_ptr<PlayerInfo> playerInfo;
    // Runners in the race; the race ends when this many have arrived.
    int PlayerNum = 0;
    int ArriveTheEndNum = 0;
    // Finish order: entry 0 finished first.
    std::vector<engine::Ref<PlayerController>> RankList;
    // Ranking checkpoints, cleared at each start; set on the scene.
    std::vector<engine::Ref<RankCheckPoint>> RankCheckPointsList;
    // Normal sceneries, one shown per race; jinbiScene is the gold levels' scenery.
    std::vector<engine::Ref<engine::GameObject>> allScenes;
    engine::Ref<engine::GameObject> jinbiScene;
    // The leader's crown, moved between runners by the ranking checkpoints.
    engine::Ref<engine::GameObject> Crown;

  private:
    engine::Ref<engine::GameObject> nowScene;

  public:
    // The player finished first in the race just run.
    bool isFirst = false;
    // Gold won in this race, paid by the results.
    int GuanqiaGoldNum = 0;
    int BoxKeys = 0;
    int UseBoxKeys = 0;
    // The treasure box follows the results of this race.
    bool isShowBoxUI = false;

  private:
    // World positions of the podium places, by finishing place.
    std::array<engine::Vector3, 3> RankPos{engine::Vector3(-2.77f, 2.0f, -33.0f),
                                           engine::Vector3(-1.341f, 1.768943f, -33.0f),
                                           engine::Vector3(-4.58f, 1.538f, -33.0f)};

  public:
    ~RunnerGameController() override;
    int ExecutionOrder() const override { return -100; }
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // The watchdog: a race still running after RaceAssetCheck::kLongestRaceSeconds of
    // game time cannot end (its layout's finish is out of reach) and is ended, with one
    // error line naming the layout.
    void Update() override;

    // The start button: every runner gets its start values, the camera intro begins.
    void StarGame();
    // Charge-up effect of every runner on or off (start countdown).
    void Xuli(bool on);
    // Every runner plays "run" and enters Run (start countdown).
    void PlayerRun();
    // The last runner has arrived: rank picture 0, then the podium sequence.
    void ToPodium();
    // Switches off the close-up camera of the player's runner.
    void ClosePlayerCamera();
    // Prepares the next race: the next layout after a win, the same hurdles stood up
    // again after a loss. Called after the loader's Init(isFirst).
    void RePlay();
    // Shows the scenery of the next race (gold scenery on gold levels) and its fog.
    void ChangeScene();
    // Sets the scene's fog colour for the scenery now shown.
    void ChangeFogLight();

    // Fog colour text for a scenery name: its digits choose it, first matching row wins.
    static std::string_view FogColorFor(std::string_view sceneryName);

  private:
    float raceSeconds_ = 0;  // game time since GameStart came on

    engine::Coroutine dely();
    engine::Coroutine PodiumStep();
    // The scene's list and every checkpoint of the loaded layout back to 0.
    void ResetRankCheckPoints();
    GuanQiaType LevelKind() const;
    void ShowScenery(engine::GameObject* scenery);
};
