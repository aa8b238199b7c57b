#pragma once
// Plays a loop of pictures on the Image of its object, framesPerSecond of real time
// (so it keeps moving while the game is paused): a turning sunburst, a blinking
// light. Each showing starts again from the first picture.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

namespace engine {

class SpriteCycle : public Component {
  public:
    std::vector<std::shared_ptr<Sprite>> frames;
    float framesPerSecond = 12;

    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void Update() override;

  private:
    void ShowFrame();

    float elapsed_ = 0;
};

}  // namespace engine
