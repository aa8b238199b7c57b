#pragma once
// A ranking checkpoint across the track. It counts the runner colliders passing it
// since the race start; the first runner through crowns itself leader, and the
// player's runner is shown its place, the order in which it got here. Once any
// runner has finished, the count goes on but neither the crown nor the place moves.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class PlayerController;

class RankCheckPoint : public engine::Component {
  public:
    // Runner colliders passed since the race start; the race flow controller resets
    // it to 0 in StarGame().
    int RankNum = 0;
    // The crown's local position and scale under the leader's model; x of the scale
    // is mirrored on purpose.
    engine::Vector3 crownPos{-0.1215f, 2.2f, -0.13f};
    engine::Vector3 crownScale{-0.5f, 0.5f, 0.5f};

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void CrownLeader(const PlayerController& runner) const;
};
