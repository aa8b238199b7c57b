#pragma once
// The "+N" popup of a payment. Published in AddInstance from its creation step until
// it is destroyed; it hides itself at creation, so its object must be active in the
// scene for the creation step to run. Each Show hides it again 2 seconds (game time)
// later; a later Show does not move an earlier hide, so two payments 1 second apart
// hide it 2 seconds after the first.
#include "engine/core/Component.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class UI_CoinAdd : public engine::Component {
  public:
    static inline engine::Published<UI_CoinAdd> AddInstance;
    static constexpr float kShowSeconds = 2.0f;

    engine::Ref<engine::Text> addText;

    ~UI_CoinAdd() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    // Shows "+coin" and schedules Hide.
    void Show(int coin);
    // Hides the popup's own object.
    void Hide();
};
