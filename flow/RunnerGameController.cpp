/*
 * Takes the runners in PlayerList through race after race. Start and RePlay both begin dely, which
 * puts the runners back one per frame and then counts them into PlayerNum; StarGame gives them
 * their start values and hands over to the camera controller. While GameStart is on, Update times
 * the race. ToPodium starts the sequence that places the finishers from RankList and opens the
 * results. RePlay has to see isFirst before dely clears it, since that flag decides between
 * loading a new layout and reusing the old hurdles.
 */
#include "flow/RunnerGameController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/services/Random.h"
#include "flow/CamerasController.h"
#include "flow/RaceAssetCheck.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/Effect.h"
#include "race/FinishLine.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "race/RankCheckPoint.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Rank.h"

ENGINE_REGISTER_COMPONENT(RunnerGameController);

namespace {

// The stance of a runner put somewhere by the flow: standing, skeleton centred.
void StandIdle(PlayerController& runner) {
    if (runner.playerAnimator) runner.playerAnimator->Play("Idle");
    runner.RefershBip001(true);
}

Effect* EffectOf(PlayerController& runner) {
    return runner.gameObject()->GetComponent<Effect>();
}

}  // namespace

RunnerGameController::~RunnerGameController() {
    Instance.Unpublish(this);
}

void RunnerGameController::Reflect(engine::FieldVisitor& v) {
    v.Field("HurdleList", HurdleList);
    v.Field("PlayerList", PlayerList);
    v.Field("GameStart", GameStart);
    v.Field("playerInfo", playerInfo);
    v.Field("PlayerNum", PlayerNum);
    v.Field("ArriveTheEndNum", ArriveTheEndNum);
    v.Field("RankList", RankList);
    v.Field("RankCheckPointsList", RankCheckPointsList);
    v.Field("allScenes", allScenes);
    v.Field("jinbiScene", jinbiScene);
    v.Field("Crown", Crown);
    v.Field("isFirst", isFirst);
    v.Field("GuanqiaGoldNum", GuanqiaGoldNum);
    v.Field("BoxKeys", BoxKeys);
    v.Field("UseBoxKeys", UseBoxKeys);
    v.Field("isShowBoxUI", isShowBoxUI);
}

void RunnerGameController::Awake() {
    Instance.Publish(this);
    playerInfo = engine::Resources::Load<PlayerInfo>("PlayerInfo");
    HurdleList.clear();
    GameData::Init();
}

void RunnerGameController::Update() {
    if (!GameStart) {
        // Clearing the timer on each frame outside a race lets the next race start from zero
        // without a reset elsewhere.
        raceSeconds_ = 0;
        return;
    }
    raceSeconds_ += engine::Time::deltaTime();
    if (raceSeconds_ <= RaceAssetCheck::kLongestRaceSeconds) return;
    RunnerLoadController* loader = RunnerLoadController::Instance;
    const std::string layout =
        loader && loader->nowLevelGo ? loader->nowLevelGo->name() : std::string("(none)");
    engine::Debug::LogError(engine::Format::Composite(
        "race: not over after {0} s on the layout {1}: ended with the runners where they stand",
        RaceAssetCheck::kLongestRaceSeconds, layout));
    // The timer is not reset here, so this block would run again on the next frame if GameStart
    // stayed on; the single error line depends on this call ending the race.
    FinishLine::EndStalledRace(*this);
}

void RunnerGameController::Start() {
    ArriveTheEndNum = 0;
    GameStart = false;
    StartCoroutine("dely", dely());
    // ShowScenery hides only nowScene, which is not set yet, so sceneries left active in the scene
    // must be hidden here or they would show together with the drawn one.
    for (const auto& scenery : allScenes)
        if (scenery) scenery->SetActive(false);
    if (jinbiScene) jinbiScene->SetActive(false);
    ChangeScene();
}

engine::Coroutine RunnerGameController::dely() {
    co_await engine::Wait::Frame();
    // By index, re-reading the list: the loader may change it between frames.
    for (size_t i = 0; i < PlayerList.size(); ++i) {
        if (PlayerController* runner = PlayerList[i].get()) {
            // Local zero brings a runner back to its parent's origin, also from the podium, where
            // PodiumStep set a world position.
            runner->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
            if (Effect* effect = EffectOf(*runner)) effect->CloseAllEffect();
            StandIdle(*runner);
        }
        co_await engine::Wait::Frame();
    }
    if (RunnerUIController::Instance) RunnerUIController::Instance->ShowPlayNameLabel();
    // These are set only after the frames above: RePlay has read isFirst by then, and PlayerNum
    // takes the size of the list as the loader has left it.
    isFirst = false;
    GuanqiaGoldNum = 0;
    PlayerNum = static_cast<int>(PlayerList.size());
}

void RunnerGameController::StarGame() {
    // The profile is a required asset (Resources logs its absence); no race without it.
    if (!playerInfo) return;
    for (const auto& entry : PlayerList) {
        PlayerController* runner = entry.get();
        if (!runner) continue;
        runner->speed = playerInfo->speedInit;
        runner->IsJump = false;
        // A speed-up drawn while standing past the finish must not boost the next race.
        runner->SpeedUp = false;
        runner->NPCCoutDwon_Time = 0;
        runner->ArrivedSpeed = playerInfo->ArrivedSpeed;
        runner->JudeIQ();
        runner->RankTime = 0;
        runner->isCoutTime = true;
    }
    ResetRankCheckPoints();
    if (CamerasController::Instance) CamerasController::Instance->PlayGame();
}

void RunnerGameController::ResetRankCheckPoints() {
    for (const auto& checkPoint : RankCheckPointsList)
        if (checkPoint) checkPoint->RankNum = 0;
    // The layouts carry their own checkpoints, and a replayed layout keeps its counts.
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    if (!loader || !loader->nowLevelGo) return;
    for (RankCheckPoint* checkPoint :
         loader->nowLevelGo->GetComponentsInChildren<RankCheckPoint>(true))
        checkPoint->RankNum = 0;
}

void RunnerGameController::Xuli(bool on) {
    for (const auto& entry : PlayerList)
        if (entry)
            if (Effect* effect = EffectOf(*entry)) effect->OperationEffect_xuli(on);
}

void RunnerGameController::PlayerRun() {
    for (const auto& entry : PlayerList) {
        if (!entry) continue;
        if (entry->playerAnimator) entry->playerAnimator->Play("run");
        entry->CurrentState = PlayerStates::Run;
    }
}

void RunnerGameController::ToPodium() {
    if (RunnerUIController::Instance) RunnerUIController::Instance->ShowRankNum(0);
    StartCoroutine("PodiumStep", PodiumStep());
}

engine::Coroutine RunnerGameController::PodiumStep() {
    if (RunnerUIController::Instance) RunnerUIController::Instance->CloseAllBtn();
    co_await engine::Wait::Seconds(0.3f);
    ClosePlayerCamera();
    const bool gold = LevelKind() == GuanQiaType::Gold_Type;
    // A gold race holds the player alone; a normal one places the first three. Either
    // way there are only RankPos.size() places.
    for (size_t i = 0; i < std::min(RankList.size(), RankPos.size()); ++i) {
        if (PlayerController* runner = RankList[i].get()) {
            runner->transform()->SetPosition(RankPos[i]);
            StandIdle(*runner);
        }
        co_await engine::Wait::Frame();
    }
    // A gold race skips the camera move, its two-second wait and the ranking list: the results
    // open as soon as the player has been placed.
    if (!gold) {
        if (CamerasController::Instance) CamerasController::Instance->PodiumMove();
        co_await engine::Wait::Seconds(2.0f);
    }
    // The HUD may have gone during the waits.
    RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud || !hud->UI_Rank) co_return;
    hud->UI_Rank->OpenOutGame();
    if (!gold) hud->UI_Rank->ShowRankList(RankList);
}

// Stops at the first runner of the player type, whether or not it carries a camera, so at most one
// camera is switched off.
void RunnerGameController::ClosePlayerCamera() {
    for (const auto& entry : PlayerList) {
        if (!entry || entry->PlayerType != PlayerType::Player) continue;
        if (auto* closeUp = entry->gameObject()->GetComponentInChildren<engine::Camera>())
            closeUp->SetEnabled(false);
        return;
    }
}

void RunnerGameController::RePlay() {
    if (isFirst) {
        // Emptied before the load: the new layout's markers add their own hurdles at their scene
        // start, and clearing later could drop those.
        HurdleList.clear();
        if (RunnerLoadController::Instance) RunnerLoadController::Instance->LoadPrefabs();
    } else {
        // The layout stays, so its hurdles are already listed and only have to stand up again;
        // those without an animator are passed over.
        for (const auto& hurdle : HurdleList)
            if (hurdle)
                if (auto* animator = hurdle->GetComponentInChildren<engine::Animator>())
                    animator->SetBool("Down", false);
    }
    // Besides giving the next race an empty order, this makes PodiumCelebration see no winner,
    // which rearms its burst.
    RankList.clear();
    ArriveTheEndNum = 0;
    if (CamerasController::Instance) CamerasController::Instance->CameraInit();
    StartCoroutine("dely", dely());
    ChangeScene();
}

void RunnerGameController::ChangeScene() {
    if (LevelKind() == GuanQiaType::Gold_Type) {
        ShowScenery(jinbiScene.get());
    } else if (!allScenes.empty()) {
        // The draw ignores nowScene, so the same scenery can come up twice in a row.
        const int drawn = engine::Random::Range(0, static_cast<int>(allScenes.size()));
        ShowScenery(allScenes[static_cast<size_t>(drawn)].get());
    } else {
        ShowScenery(nullptr);
    }
    if (Crown) Crown->SetActive(false);
    // Must follow ShowScenery, because the fog is chosen by the name of nowScene.
    ChangeFogLight();
}

void RunnerGameController::ShowScenery(engine::GameObject* scenery) {
    // Hiding comes first: when the scenery drawn is the one already shown, the reverse order would
    // leave it switched off.
    if (nowScene) nowScene->SetActive(false);
    if (scenery) scenery->SetActive(true);
    nowScene = scenery;
}

void RunnerGameController::ChangeFogLight() {
    const std::string_view name = nowScene ? std::string_view(nowScene->name()) : "";
    // A text that does not parse leaves the fog colour as it was.
    if (const auto colour = engine::Color::ParseHtmlString(FogColorFor(name)))
        engine::RenderSettings::SetFogColor(*colour);
}

// Looks for single characters, not whole numbers: a name containing 24 matches the first row
// through its 4, although its 2 would fit the second row. A name with none of the listed digits,
// or no scenery at all, gets the last colour.
std::string_view RunnerGameController::FogColorFor(std::string_view sceneryName) {
    const auto has = [sceneryName](char digit) {
        return sceneryName.find(digit) != std::string_view::npos;
    };
    if (has('1') || has('4') || has('5')) return "#06FFEAFF";
    if (has('2')) return "#B8FFF9ff";
    if (has('6')) return "#335f90ff";
    return "#00D8FFFF";
}

GuanQiaType RunnerGameController::LevelKind() const {
    // Without a loader the level counts as normal, so callers need no null check.
    return RunnerLoadController::Instance ? RunnerLoadController::Instance->nowGuanQiaType
                                          : GuanQiaType::Normal_Type;
}
