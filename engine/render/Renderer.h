#pragma once
// Something the renderer draws, while its component is enabled and its object active
// (Component::SetEnabled hides and shows it). Meshes carry no art files: a shape
// and a colour are enough to draw every object of the game.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Renderer : public Component {
  public:
    Color color;  // RGBA 0..1; white by default

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
