/*
 * Clears the flag that CheckPiont sets, for the player's runner only; the trigger has no effect on
 * others.
 */
#include "race/CheckPiontOut.h"

#include "engine/core/ComponentRegistry.h"
#include "race/PlayerController.h"
#include "race/TrackTrigger.h"

ENGINE_REGISTER_COMPONENT(CheckPiontOut);

void CheckPiontOut::OnTriggerEnter(engine::Collider& other) {
    PlayerController* runner = TrackTrigger::TaggedRunner(other);
    if (runner && runner->PlayerType == PlayerType::Player) runner->isEnterJumpRegion = false;
}
