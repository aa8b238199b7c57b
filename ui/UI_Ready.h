#pragma once
// The ready screen's own buttons (the level bar and the start button belong to
// others): the shop, the next-day reward, and a tool button that does nothing yet.
// Every field is set on the scene object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class UI_Ready : public engine::Component {
  public:
    engine::Ref<engine::Button> toolBtn;
    engine::Ref<engine::Button> shopBtn;
    // The shop window (UI_Shop).
    engine::Ref<engine::GameObject> shopBg;
    engine::Ref<engine::Button> tomorrowBtn;
    // The next-day panel (UI_Tomorrow).
    engine::Ref<engine::GameObject> tomorrowBg;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void OnToolBtnClick();
    // Shows the shop window and re-centres its skin carousel, and its wing carousel once
    // that exists (it is created the first time the wing tab is shown).
    void OnShopBtnClick();
    void OnTomorrowBtnClick();
};
