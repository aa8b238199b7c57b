#pragma once
// The component both shop carousels are: a strip of tiles the player drags inside a
// scroll view; lifting the finger, or tapping a tile, centres the nearest tile and the
// strip glides onto it. Each centring highlights the tile, lets the carousel act on it
// (its preview, the shop's index, equipping an owned item) and describes it (name,
// price, buy panel). UI_ScrollSkin and UI_ScrollWing keep their own snap positions,
// centred tile and centre event under their own names and say what a centring does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class UI_Item;

class ShopCarousel : public engine::Component {
  public:
    // Moves the strip while the finger drags; not used by the code.
    engine::Ref<engine::ScrollRect> scrollView;
    // The strip; its local x is the carousel's position.
    engine::Ref<engine::RectTransform> container;
    // A tile's own image: [0] not centred, [1] centred.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> priceText;
    // The buy panel (it carries UI_Buy).
    engine::Ref<engine::GameObject> buyBtn;
    // The snap position the strip glides to.
    float targetPos = 0;

    void Awake() override;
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

  protected:
    // The fields both carousels load, with the snap positions under `positionsName`.
    void ReflectCarousel(engine::FieldVisitor& v, const char* positionsName);
    // Builds the snap positions from the strip's tiles.
    void BuildSnapPositions();

    virtual std::vector<float>& SnapPositions() = 0;
    virtual engine::Ref<engine::GameObject>& CentredTile() = 0;
    virtual engine::UIEvent<>& CentreEvent() = 0;
    // What centring `tile` (at childIndex) does besides the highlight and the labels.
    virtual void OnCentred(const UI_Item& tile) = 0;

    int childIndex = 0;
    // The skin preview's neck, where the wing preview hangs.
    engine::Ref<engine::Transform> winkPos;

  private:
    bool centering = false;
};
