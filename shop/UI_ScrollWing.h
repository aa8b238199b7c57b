#pragma once
// The wing carousel of the shop: as the skin carousel (UI_ScrollSkin.h), for the wing
// strip (child i is wing i + 1). Its preview is a wing hung on the neck of the shop's
// skin preview, replacing the previous wing there; an owned wing is equipped as
// GameData::WingIndex = childIndex + 1.
//
// Created the first time the wing panel is shown, and published in WingInstance from
// then until it is destroyed. Its scene start only builds the snap positions: the tab
// that shows it re-centres it at once. A skin preview must exist before a wing is
// centred (the shop centres a skin whenever it opens).
#include <string>
#include <vector>

#include "engine/core/Published.h"
#include "shop/ShopCarousel.h"

class UI_ScrollWing : public ShopCarousel {
  public:
    using OnCenterWingHandler = engine::UIEvent<>::Listener;

  private:
    engine::UIEvent<> OnCenterWing;

  public:
    // Snap positions, one per tile, built at scene start.
    std::vector<float> wingPos;

    static inline engine::Published<UI_ScrollWing> WingInstance;

    ~UI_ScrollWing() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // Builds the snap positions.
    void Start() override;

  protected:
    std::vector<float>& SnapPositions() override { return wingPos; }
    engine::Ref<engine::GameObject>& CentredTile() override { return centerWing; }
    engine::UIEvent<>& CentreEvent() override { return OnCenterWing; }
    void OnCentred(const UI_Item& tile) override;

  private:
    void ShowPreview(const std::string& name);

    engine::Ref<engine::GameObject> centerWing;
};
