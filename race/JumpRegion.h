#pragma once
// A jump region: a trigger volume in front of a hurdle that grades a take-off made
// inside it. A runner records the region it enters while running
// (PlayerController::JumpRegion); leaving a region of the recorded region's type
// clears the record, leaving one of another type leaves it alone.
#include <cstdint>

#include "engine/core/Component.h"

// Stored as numbers in scene objects: keep the values.
enum class JumpRegionType : int32_t {
    None = 0,  // untyped; level data must type every region
    PrefectJumpRegion = 1,
    GreateJumpRegion = 2,
};

enum class Pos : int32_t {
    None = 0,        // an ordinary hurdle's region
    TheLastPos = 1,  // the last hurdle's: a Perfect take-off here becomes a flight
};

class JumpRegion : public engine::Component {
  public:
    // Set on the scene object.
    JumpRegionType jumpRegionType = JumpRegionType::None;
    // Set by obstacle placement when the hurdle group is placed.
    Pos pos = Pos::None;

    // A runner (tag containing "Player") leaving: clears its record of this type.
    void OnTriggerExit(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor& v) override;
};
