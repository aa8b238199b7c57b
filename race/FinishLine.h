#pragma once
// The finish line, as the runner's own trigger handler meets it: a trigger volume
// whose scene object's name contains "TheEnd". Each arrival stops the runner's clock
// and switches it to its roll-out; the first entry of a runner ranks it, a repeated
// one is only logged. The arrival that brings ArriveTheEndNum to PlayerNum ends the
// race in that same call, in this order: GameStart off; the race's gold (50 on a
// normal level, whatever was picked up); an interstitial on every gold race and on
// the normal races of the advert levels, when one is ready; the name labels closed;
// the podium; the loader's game over.
//
// Needs RunnerGameController::Instance for everything past the runner's own fields;
// the HUD and the loader are optional (no loader reads as a normal level).
#include <string_view>

namespace engine {
class GameObject;
}
class PlayerController;
class RunnerGameController;

class FinishLine {
  public:
    FinishLine() = delete;

    static constexpr std::string_view kFinishName = "TheEnd";
    // Highest jump skill an NPC reaches by finishing races.
    static constexpr int kMaxIQ = 10;
    // Gold a finished normal race pays.
    static constexpr int kNormalRaceGold = 50;

    // Whether a trigger volume is the finish line.
    static bool IsFinish(const engine::GameObject& volume);
    // The runner has entered the finish volume. Call it from the runner's trigger-enter
    // handler, once per entry; the handler does nothing else for that volume.
    static void OnRunnerEntered(PlayerController& runner);
    // A race that has run too long to be a race (a layout whose finish cannot be
    // reached): every runner still out arrives now, the farthest first, which ends it.
    static void EndStalledRace(RunnerGameController& game);

  private:
    static bool Rank(RunnerGameController& game, PlayerController& runner);
    static void EndRace(RunnerGameController& game);
};
