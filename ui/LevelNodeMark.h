#pragma once
// Marks the level bar's node of the level the player is on (level 0, before the
// guided race is done, marks the first): that node shows sprites[1] and stands a
// little larger, the others show sprites[0]. It follows the saved level every frame,
// as the bar's labels do, so it moves on the moment a race changes the level.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class LevelNodeMark : public engine::Component {
  public:
    static constexpr float kMarkedScale = 1.18f;

    // The five nodes of the bar, in level order.
    std::vector<engine::Ref<engine::Image>> nodes;
    // [0] a node, [1] the current level's node.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    // The node of a saved level: its place in its block of five.
    static int NodeOf(int level);

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

  private:
    void Mark(int node);

    int marked_ = -1;
};
