#pragma once
// The coin counter as the player sees it: the total counts up (or down) to the saved
// one over kSeconds instead of jumping, so a payment is seen arriving. UI_Coin still
// writes the true total into its coinText at once (what the game and the driver read);
// this shows a label of its own beside it and leaves coinText undrawn. At scene start
// it shows the total as it is.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class CoinCountUp : public engine::Component {
  public:
    static constexpr float kSeconds = 0.8f;

    // The counter's true total (UI_Coin's coinText).
    engine::Ref<engine::Text> total;
    // What the player sees.
    engine::Ref<engine::Text> shown;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

  private:
    void Show(int64_t value);

    int64_t from_ = 0;
    int64_t to_ = 0;
    float elapsed_ = kSeconds;
};
