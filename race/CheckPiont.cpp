/*
 * Sorts the runners that enter the trigger: an NPC gets its NPCJump call, any other runner only
 * has its zone flag set.
 */
#include "race/CheckPiont.h"

#include "engine/core/ComponentRegistry.h"
#include "race/PlayerController.h"
#include "race/TrackTrigger.h"

ENGINE_REGISTER_COMPONENT(CheckPiont);

void CheckPiont::OnTriggerEnter(engine::Collider& other) {
    PlayerController* runner = TrackTrigger::TaggedRunner(other);
    if (!runner) return;
    if (runner->PlayerType == PlayerType::Npc) {
        runner->NPCJump();
    } else {
        runner->isEnterJumpRegion = true;
    }
}
