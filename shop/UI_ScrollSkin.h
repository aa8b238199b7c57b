#pragma once
// The skin carousel of the shop: a strip of skin tiles (child i is skin i) that the
// player drags inside a scroll view. Lifting the finger, or tapping a tile, picks the
// nearest snap position (-210 × i) and the strip glides onto it. Every centring
// highlights the tile, rebuilds the skin preview (carrying a wing preview over onto
// the new model's neck), writes the name and price, refreshes the buy panel and, when
// the skin is owned, equips it (GameData::SkinIndex).
//
// Created with the shop window, and published in SkinInstance from then until it is
// destroyed. The centre event fires at scene start, on every Init, drag end and tile
// tap; the carousel's own OnCenterMethod is its only handler. UI_Shop::ShopInstance
// must exist whenever it fires.
#include <string>
#include <vector>

#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "shop/ShopCarousel.h"

class UI_ScrollSkin : public ShopCarousel {
  public:
    using OnCenterSkinHandler = engine::UIEvent<>::Listener;

  private:
    engine::UIEvent<> OnCenterSkin;

  public:
    // The skin preview is created as its child.
    engine::Ref<engine::Transform> playerPrefab;
    // Snap positions, one per tile, built at scene start.
    std::vector<float> skinPos;

    static inline engine::Published<UI_ScrollSkin> SkinInstance;

    ~UI_ScrollSkin() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // Centres the item at childIndex, then builds the snap positions.
    void Start() override;

  protected:
    std::vector<float>& SnapPositions() override { return skinPos; }
    engine::Ref<engine::GameObject>& CentredTile() override { return centerSkin; }
    engine::UIEvent<>& CentreEvent() override { return OnCenterSkin; }
    void OnCentred(const UI_Item& tile) override;

  private:
    void ShowPreview(const std::string& name);

    engine::Ref<engine::GameObject> centerSkin;
};
