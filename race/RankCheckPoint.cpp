/*
 * Turns a trigger entry into a race position: a tagged collider raises the count, then the runner
 * on the same object decides whether the crown moves and a place is shown. RunnerGameController
 * supplies both the finish count and the crown.
 */
#include "race/RankCheckPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "race/TrackTrigger.h"
#include "ui/RunnerUIController.h"

ENGINE_REGISTER_COMPONENT(RankCheckPoint);

void RankCheckPoint::OnTriggerEnter(engine::Collider& other) {
    // Counted ahead of the early returns, so passes after the first finish still add up.
    if (TrackTrigger::TagContains(other, TrackTrigger::kRunnerTag)) RankNum += 1;
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!game || game->ArriveTheEndNum > 0) return;
    const PlayerController* runner = TrackTrigger::RunnerOn(other);
    if (!runner) return;
    if (RankNum == 1) CrownLeader(*runner);
    // The player's place is the order in which the runners reached this checkpoint.
    if (runner->PlayerType == PlayerType::Player && RunnerUIController::Instance)
        RunnerUIController::Instance->ShowRankNum(RankNum);
}

// Needs a live RunnerGameController::Instance, which OnTriggerEnter has checked before calling.
void RankCheckPoint::CrownLeader(const PlayerController& runner) const {
    engine::GameObject* crown = RunnerGameController::Instance->Crown.get();
    if (!crown || !runner.playerAnimator) return;
    engine::Transform* node = crown->transform();
    node->SetParent(runner.playerAnimator->transform());
    // Set after the new parent, because position and scale are measured in the model's own frame.
    node->SetLocalPosition(crownPos);
    node->SetLocalScale(crownScale);
    crown->SetActive(true);
}

void RankCheckPoint::Reflect(engine::FieldVisitor& v) {
    v.Field("RankNum", RankNum);
    v.Field("crownPos", crownPos);
    v.Field("crownScale", crownScale);
}
