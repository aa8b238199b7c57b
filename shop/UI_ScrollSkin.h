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
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class UI_ScrollSkin : public engine::Component {
  public:
    using OnCenterSkinHandler = engine::UIEvent<>::Listener;

  private:
    engine::UIEvent<> OnCenterSkin;

  public:
    // Moves the strip while the finger drags; not used by the code.
    engine::Ref<engine::ScrollRect> scrollView;
    // The strip; its local x is the carousel's position.
    engine::Ref<engine::RectTransform> container;
    // A tile's own image: [0] not centred, [1] centred.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // The skin preview is created as its child.
    engine::Ref<engine::Transform> playerPrefab;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> priceText;
    // The buy panel (it carries UI_Buy).
    engine::Ref<engine::GameObject> buyBtn;
    // Snap positions, one per tile, built at scene start.
    std::vector<float> skinPos;
    // The snap position the strip glides to.
    float targetPos = 0;

  private:
    bool centering = false;
    int childIndex = 0;
    engine::Ref<engine::GameObject> centerSkin;
    // The skin preview's neck, where the wing preview hangs.
    engine::Ref<engine::Transform> winkPos;

  public:
    static inline engine::Published<UI_ScrollSkin> SkinInstance;

    ~UI_ScrollSkin() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // Centres the item at childIndex, then builds the snap positions.
    void Start() override;
    // The glide.
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Refreshes every tile's icon and owned mark, then re-centres the current item.
    void Init();
    // Centres the tile whose snap position is nearest to `currentPos` (at once, before
    // the strip moves), starts the glide, and returns that snap position for targetPos.
    float FindPos(float currentPos);
    // The centre event's handler.
    void OnCenterMethod();

  private:
    void ShowPreview(const std::string& name);
};
