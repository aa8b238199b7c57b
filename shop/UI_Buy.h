#pragma once
// The buy panel of a carousel. It always describes the carousel's centred item, with
// one of three faces: the buy button (enabled only while the saved gold covers the
// price), the mark "Purchased" for an owned item, or the mark "Activity" for skin 1,
// which only the next-day reward gives. The enabled state is worked out at each
// centring, not when the gold changes later.
//
// Buying spends the price through the coin counter (UI_Coin::CoinInstance, which must
// exist), marks the tile, records the item as owned and equips it; the runner in the
// race scene changes when the shop closes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UI_Item;

class UI_Buy : public engine::Component {
  public:
    static constexpr const char* kPurchasedText = "Purchased";
    static constexpr const char* kActivityText = "Activity";
    // The skin that cannot be bought with gold.
    static constexpr int kGiftSkin = 1;

    engine::Ref<engine::Button> buyBtn;
    // Set up on the scene; nothing here writes it.
    engine::Ref<engine::Text> price;
    // The mark: "Purchased" or "Activity".
    engine::Ref<engine::Text> purchased;

  private:
    engine::Ref<UI_Item> itemT;

  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // Makes the panel describe `item` (null leaves it as it is).
    void IsPurchased(UI_Item* item);
    // The buy button's handler: buys the item last described.
    void IsBuy();

  private:
    void ShowMark(bool show);
};
