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

class UI_ScrollWing : public engine::Component {
  public:
    using OnCenterWingHandler = engine::UIEvent<>::Listener;

  private:
    engine::UIEvent<> OnCenterWing;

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
    // Snap positions, one per tile, built at scene start.
    std::vector<float> wingPos;
    // The snap position the strip glides to.
    float targetPos = 0;

  private:
    bool centering = false;
    int childIndex = 0;
    engine::Ref<engine::GameObject> centerWing;
    // The skin preview's neck, where the wing preview hangs.
    engine::Ref<engine::Transform> winkPos;

  public:
    static inline engine::Published<UI_ScrollWing> WingInstance;

    ~UI_ScrollWing() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // Builds the snap positions.
    void Start() override;
    // The glide.
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Refreshes every tile's icon and owned mark, then re-centres the current item.
    void Init();
    // As UI_ScrollSkin::FindPos.
    float FindPos(float currentPos);
    // The centre event's handler.
    void OnCenterMethod();

  private:
    void ShowPreview(const std::string& name);
};
