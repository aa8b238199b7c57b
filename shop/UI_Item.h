#pragma once
// One tile of a shop carousel: the item's icon (first child's image), an owned mark
// (second child, hidden until the item is owned) and, on the tile's own object, the
// frame image that the carousel highlights. Tapping the tile centres its carousel on
// it. The fields come from the catalogue record (InitInfo) when the tile is created.
#include <string>

#include "engine/core/Component.h"

class ItemInfo;

class UI_Item : public engine::Component {
  public:
    // Tiles stand this many strip units apart; the carousels' snap positions match.
    static constexpr float kSpacing = 210;

    // Resource name, also shown as the item's name: "Player{i}" or "Wing{i}".
    std::string Name;
    // Skins from 0, wings from 1 (GameData counts them).
    int Index = 0;
    // ItemInfo::kSkin or ItemInfo::kWing; any other type makes the tile inert.
    int Type = 0;
    // Gold.
    int Price = 0;
    bool IsPurchased = false;

    void Reflect(engine::FieldVisitor& v) override;
    // The tap: a skin tile centres the skin carousel on snap position Index, a wing tile
    // the wing carousel on Index - 1 (wing 1 is the first tile).
    void OnPointerClick(engine::PointerEventData& data) override;

    // Loads the icon ("PlayerSprite/" or "WingSprite/" + Name) into the first child and
    // marks the tile owned when saved progress owns it. An owned mark is never taken back.
    void Init();
    // Marks the tile owned and shows the owned mark.
    void IsBuy();
    void InitInfo(const ItemInfo& info);
};
