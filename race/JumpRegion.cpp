#include "race/JumpRegion.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "race/PlayerController.h"
#include "race/TrackTrigger.h"

ENGINE_REGISTER_COMPONENT(JumpRegion);

// Compared by type, not identity: a runner that recorded a Great region and leaves
// another Great one forgets its record too.
void JumpRegion::OnTriggerExit(engine::Collider& other) {
    PlayerController* runner = TrackTrigger::TaggedRunner(other);
    if (!runner || !runner->JumpRegion) return;
    if (runner->JumpRegion->jumpRegionType == jumpRegionType) runner->JumpRegion = nullptr;
}

void JumpRegion::Reflect(engine::FieldVisitor& v) {
    v.Field("jumpRegionType", jumpRegionType);
    v.Field("pos", pos);
}
