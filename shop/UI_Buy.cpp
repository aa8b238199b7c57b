/*
 * Shows whether the described tile can be bought and carries out the purchase. IsPurchased must
 * run first, since it stores the tile that a later button click buys. The buy button and the
 * purchased mark are never both switched on, as ShowMark sets them to opposite states.
 */
#include "shop/UI_Buy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "shop/UI_Item.h"
#include "ui/GameSound.h"
#include "ui/UI_Coin.h"

ENGINE_REGISTER_COMPONENT(UI_Buy);

void UI_Buy::Reflect(engine::FieldVisitor& v) {
    v.Field("buyBtn", buyBtn);
    v.Field("price", price);
    v.Field("purchased", purchased);
}

void UI_Buy::Start() {
    if (buyBtn) buyBtn->onClick.AddListener([this] { IsBuy(); });
}

void UI_Buy::IsPurchased(UI_Item* item) {
    if (!item) return;
    itemT = item;
    const bool gift = item->Type == ItemInfo::kSkin && item->Index == kGiftSkin;
    // The condition groups as (not purchased and gift), so the activity text appears only for a
    // gift skin not yet owned. That skin also gets the mark below, which hides its buy button.
    if (purchased) purchased->text = !item->IsPurchased && gift ? kActivityText : kPurchasedText;
    ShowMark(item->IsPurchased || gift);
    // Gold equal to the price is enough.
    if (buyBtn) buyBtn->interactable = GameData::Gold() >= item->Price;
}

void UI_Buy::IsBuy() {
    UI_Item* item = itemT.get();
    // Before a tile has been described there is nothing to buy, and without the coin display the
    // purchase stops before anything changes.
    if (!item || !UI_Coin::CoinInstance) return;
    UI_Coin::CoinInstance->ReCoin(item->Price);
    Sounds::Purchase.Play();
    ShowMark(true);
    item->IsBuy();
    // The purchase is recorded as owned and also made the current choice, in the list that matches
    // the tile's type.
    if (item->Type == ItemInfo::kSkin) {
        GameData::AddSkin(item->Index);
        GameData::SetSkinIndex(item->Index);
    } else if (item->Type == ItemInfo::kWing) {
        GameData::AddWing(item->Index);
        GameData::SetWingIndex(item->Index);
    }
}

void UI_Buy::ShowMark(bool show) {
    if (buyBtn) buyBtn->gameObject()->SetActive(!show);
    if (purchased) purchased->gameObject()->SetActive(show);
}
