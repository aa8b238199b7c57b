#pragma once
// The exit of a jump zone, behind its hurdle: the player's runner leaves the zone
// (isEnterJumpRegion cleared). NPC runners are not tracked by zone.
#include "engine/core/Component.h"

class CheckPiontOut : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
