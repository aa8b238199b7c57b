/*
 * Answers questions about the player's runner straight from the race flow's singleton and keeps
 * nothing between calls.
 */
#include "app/PlayersRunner.h"

#include "engine/anim/Animator.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"

const PlayerController* PlayersRunner() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!game) return nullptr;
    for (const auto& runner : game->PlayerList)
        if (runner && runner->PlayerType == PlayerType::Player) return runner.get();
    return nullptr;
}

bool CanTakeOff(const PlayerController& runner) {
    if (runner.CurrentState != PlayerStates::Run || !runner.playerAnimator) return false;
    // Compares layer 0's current state by hash, so a Run state with another animation playing
    // still gives false.
    return runner.playerAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash == runner.runState;
}
