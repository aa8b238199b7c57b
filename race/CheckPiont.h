#pragma once
// The start of a jump zone, in front of a hurdle's jump regions: an NPC runner starts
// its jump timer here; the player's runner enters the zone (isEnterJumpRegion), which
// grades a jump made before it as too early.
#include "engine/core/Component.h"

class CheckPiont : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
