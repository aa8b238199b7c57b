#include "shop/UI_ScrollWing.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/ShopPreview.h"
#include "shop/UI_Item.h"
#include "shop/UI_Shop.h"

ENGINE_REGISTER_COMPONENT(UI_ScrollWing);

UI_ScrollWing::~UI_ScrollWing() {
    WingInstance.Unpublish(this);
}

void UI_ScrollWing::Reflect(engine::FieldVisitor& v) {
    ReflectCarousel(v, "wingPos");
}

void UI_ScrollWing::Awake() {
    WingInstance.Publish(this);
    ShopCarousel::Awake();
}

void UI_ScrollWing::Start() {
    BuildSnapPositions();
}

void UI_ScrollWing::OnCentred(const UI_Item& tile) {
    ShowPreview(tile.Name);
    if (UI_Shop* shop = UI_Shop::ShopInstance) shop->wingIndex = childIndex;
    if (SkinWingCatalogue::IsOwned(ItemInfo::kWing, childIndex + 1))
        GameData::SetWingIndex(childIndex + 1);
}

void UI_ScrollWing::ShowPreview(const std::string& name) {
    UI_Shop* shop = UI_Shop::ShopInstance;
    winkPos = ShopPreview::Neck(shop ? shop->skinPrefab.get() : nullptr);
    if (!winkPos) return;
    // The model's own bones come first; the one after them is the previous wing.
    const std::vector<engine::Transform*> hanging = ShopPreview::LiveChildren(*winkPos);
    if (hanging.size() > ShopPreview::kNeckOwnChildren)
        gameObject()->world().Destroy(hanging[ShopPreview::kNeckOwnChildren]->gameObject());
    engine::GameObject* wing = ShopPreview::Create("Wing/" + name, *winkPos);
    if (wing) ShopPreview::HangWing(*wing->transform(), *winkPos);
    shop->wingPrefab = wing;
}
