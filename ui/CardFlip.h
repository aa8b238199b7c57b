#pragma once
// Turns a treasure-box card over when it is opened: UI_Box shows the front at once
// (what the game reads); this narrows the card to an edge showing its back, then
// widens it again showing the front, over kSeconds of real time. The back seen in
// the first half is a picture of its own (flipBack), so the card's faces keep the
// state UI_Box gave them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class CardFlip : public engine::Component {
  public:
    static constexpr float kSeconds = 0.3f;

    // The card's front, as UI_Box shows and hides it.
    engine::Ref<engine::GameObject> front;
    // A back face drawn over the front during the first half of the turn.
    engine::Ref<engine::GameObject> flipBack;

    bool turning() const { return elapsed_ < kSeconds; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Show(float progress);

    bool frontWasUp_ = false;
    float elapsed_ = kSeconds;
    engine::Vector3 scaleAtRest_{1, 1, 1};
};
