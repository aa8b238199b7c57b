#pragma once
// The shop window: the skin and wing carousels under three overlapping tabs, and the
// state the two carousels share (the previews on show and the centred index of each).
// The ready screen opens it; closing it puts the centred skin, and the centred wing if
// owned, on the player's runner when the skin is owned. Published in ShopInstance from
// its creation step (the window's first showing) until it is destroyed.
//
// Each tab button carries its own canvas: the selected tab gets the higher draw order,
// so it lies on top where the tabs overlap.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Canvas;
class Sprite;
}  // namespace engine

class UI_Shop : public engine::Component {
  public:
    static inline engine::Published<UI_Shop> ShopInstance;
    // Draw orders of the selected tab's canvas and of the others.
    static constexpr int kSelectedOrder = 3;
    static constexpr int kOtherOrder = 1;

    // The skin preview on show; written by the skin carousel.
    engine::Ref<engine::GameObject> skinPrefab;
    // The centred skin (its catalogue index); -1 until the skin carousel centres one.
    int skinIndex = -1;
    // The wing preview on show, hung on the skin preview's neck; written by the wing carousel.
    engine::Ref<engine::GameObject> wingPrefab;
    // The centred wing's carousel index (catalogue index - 1); -1 until one is centred.
    int wingIndex = -1;
    // [0] a tab that is not selected, [1] the selected tab.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::Button> closeBtn;
    // Tabs: skins, wings, and a third one without content of its own.
    engine::Ref<engine::Button> label1;
    engine::Ref<engine::Button> label2;
    engine::Ref<engine::Button> label3;
    // The carousels' panels. The skin panel must be shown the first time the window
    // opens; the wing carousel is created on the wing panel's first showing.
    engine::Ref<engine::GameObject> skin;
    engine::Ref<engine::GameObject> wing;

  private:
    // The tab buttons' canvases, looked up at scene start.
    engine::Ref<engine::Canvas> canvas1;
    engine::Ref<engine::Canvas> canvas2;
    engine::Ref<engine::Canvas> canvas3;

  public:
    ~UI_Shop() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Skin tab: shows the skin panel, hides the wing panel, re-centres the skin carousel.
    void LabelOneBtnClick();
    // Wing tab: shows the wing panel (creating its carousel the first time), hides the
    // skin panel, re-centres the wing carousel.
    void LabelTwoBtnClick();
    // Third tab: only the tab images and draw orders change.
    void LabelThreeBtnClick();
    // Reloads the player's runner as described above, then hides the window.
    void CloseBtnClick();

  private:
    // Tab 1, 2 or 3 drawn as selected, the others not.
    void SelectTab(int tab);
};
