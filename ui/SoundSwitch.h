#pragma once
// The ready screen's sound switch: one tap mutes every sound of the game, the next
// brings it back. The choice is saved at once under its own preference key and
// applied when the scene starts, so it holds across launches. The button shows
// sprites[0] while sound is on and sprites[1] while muted.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class SoundSwitch : public engine::Component {
  public:
    // 1 muted, 0 or absent sound on.
    static constexpr const char* kMuteKey = "SoundMute";

    engine::Ref<engine::Button> soundBtn;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void Toggle();
    static bool SavedMute();

  private:
    void Apply(bool muted);
};
