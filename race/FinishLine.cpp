/*
 * Takes a runner from crossing the line to its place in the ranking, and the last one on to the
 * end of the race. OnRunnerEntered settles the runner's own state, then Rank counts it, and
 * EndRace follows once the count reaches the number of runners. EndStalledRace sends the remaining
 * runners down the same path, so both endings share one set of steps. The ranking, the count and
 * the GameStart flag live in the game controller.
 */
#include "race/FinishLine.h"

#include <algorithm>
#include <vector>

#include "ads/AllAdSDKCommonTools.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/Effect.h"
#include "race/PlayerController.h"
#include "ui/GameSound.h"
#include "ui/RunnerUIController.h"

bool FinishLine::IsFinish(const engine::GameObject& volume) {
    return volume.name().find(kFinishName) != std::string::npos;
}

void FinishLine::OnRunnerEntered(PlayerController& runner) {
    if (runner.PlayerType == PlayerType::Npc) runner.IQ = std::min(runner.IQ + 1, kMaxIQ);
    runner.isCoutTime = false;
    if (runner.EffectScript) runner.EffectScript->CloseAllEffect();
    runner.CurrentState = PlayerStates::Arrived;
    if (runner.playerAnimator) runner.playerAnimator->Play("ArrivedRun");

    // Without a game controller the runner still stops and rolls out, but is not ranked.
    RunnerGameController* game = RunnerGameController::Instance;
    if (!game) return;
    // A repeated entry never ends the race a second time.
    if (Rank(*game, runner) && game->ArriveTheEndNum == game->PlayerNum) EndRace(*game);
}

// Appends a first arrival to the ranking; false (and an error line) for a runner
// already in it.
bool FinishLine::Rank(RunnerGameController& game, PlayerController& runner) {
    const auto& ranked = game.RankList;
    if (std::find(ranked.begin(), ranked.end(), &runner) != ranked.end()) {
        engine::Debug::LogError(
            engine::Format::Composite("{0}重复碰撞终点线", runner.gameObject()->name()));
        return false;
    }
    game.RankList.push_back(&runner);
    game.ArriveTheEndNum += 1;
    if (runner.PlayerType == PlayerType::Player) {
        Sounds::Finish.Play();
        if (RunnerUIController::Instance)
            RunnerUIController::Instance->ShowRankNum(game.ArriveTheEndNum);
        // The count already includes this runner, so 1 means the player won; arriving third shows
        // 3 and leaves isFirst false.
        game.isFirst = game.ArriveTheEndNum == 1;
    }
    return true;
}

void FinishLine::EndStalledRace(RunnerGameController& game) {
    std::vector<PlayerController*> out;
    for (const auto& runner : game.PlayerList)
        if (runner &&
            std::find(game.RankList.begin(), game.RankList.end(), runner) == game.RankList.end())
            out.push_back(runner.get());
    // Larger z is farther along the track: runners out at z 80, 120 and 95 arrive as 120, 95, 80.
    std::sort(out.begin(), out.end(), [](PlayerController* a, PlayerController* b) {
        return a->transform()->position().z > b->transform()->position().z;
    });
    // The arrival that completes the count clears GameStart inside this call, so the check stops
    // further arrivals after the race has ended.
    for (PlayerController* runner : out)
        if (game.GameStart) OnRunnerEntered(*runner);
}

void FinishLine::EndRace(RunnerGameController& game) {
    game.GameStart = false;
    RunnerLoadController* loader = RunnerLoadController::Instance;
    const bool goldLevel = loader && loader->nowGuanQiaType == GuanQiaType::Gold_Type;
    // Set before the podium and the game over step run; a gold level keeps the amount it already
    // has.
    if (!goldLevel) game.GuanqiaGoldNum = kNormalRaceGold;
    // Every gold race offers an interstitial, a normal one only on the advert levels.
    if ((goldLevel || GameData::IsNormalLevelShowAd()) &&
        AllAdSDKCommonTools::IsCanShowInterstitial())
        AllAdSDKCommonTools::ShowInterstitial();
    if (RunnerUIController::Instance) RunnerUIController::Instance->ClosePlayNameLabel();
    game.ToPodium();
    if (loader) loader->GameOver();
    // Saving comes last so that what GameOver records is included.
    engine::PlayerPrefs::Save();
}
