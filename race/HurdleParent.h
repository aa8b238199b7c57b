#pragma once
// A hurdle group: links one hurdle with the jump region in front of it, so that
// obstacle placement can type the region's pos, move the region and register the
// hurdle's scene object with the race flow controller. Both links are set on the
// group's prefab; the group itself does nothing at run time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Hurdle;
class JumpRegion;

class HurdleParent : public engine::Component {
  public:
    // The group's hurdle and its jump region; null when the prefab lacks them.
    engine::Ref<Hurdle> nowHandle;
    engine::Ref<JumpRegion> region;

    void Reflect(engine::FieldVisitor& v) override;
};
