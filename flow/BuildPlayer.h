#pragma once
// Authoring component: equips a runner model with what a runner needs (the character
// mover, PlayerController, Effect wired to the model's effect nodes) before the model
// is saved as an asset. The asset tool runs AddComponent() on a fresh model; nothing
// calls it while the game runs.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class PlayerController;

class BuildPlayer : public engine::Component {
  public:
    // The authoring command's label.
    static constexpr const char* kCommandLabel = "InitPlayer";

    // Adds the mover, the runner component and the effect component to this object.
    void AddComponent();

    // Adds a PlayerController to the model and gives it the first animator among the
    // model's active objects (itself first), if there is one.
    static PlayerController& AddRunnerComponent(engine::GameObject& model);
};
