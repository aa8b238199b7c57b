#pragma once
// The ready screen's note that progress could not be saved on this device. It appears
// the first time the ready screen shows after the store first fails (at start-up for a
// store that cannot be written) and goes with the screen, never to come back in this
// launch: the game goes on with the progress kept in memory and says so only once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class UI_SaveTips : public engine::Component {
  public:
    // Starts hidden.
    engine::Ref<engine::Text> saveTips;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnEnable() override;

  private:
    bool shown = false;
};
