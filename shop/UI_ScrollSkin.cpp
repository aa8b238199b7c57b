#include "shop/UI_ScrollSkin.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/ShopPreview.h"
#include "shop/UI_Item.h"
#include "shop/UI_Shop.h"

ENGINE_REGISTER_COMPONENT(UI_ScrollSkin);

UI_ScrollSkin::~UI_ScrollSkin() {
    SkinInstance.Unpublish(this);
}

void UI_ScrollSkin::Reflect(engine::FieldVisitor& v) {
    ReflectCarousel(v, "skinPos");
    v.Field("playerPrefab", playerPrefab);
}

void UI_ScrollSkin::Awake() {
    SkinInstance.Publish(this);
    ShopCarousel::Awake();
}

void UI_ScrollSkin::Start() {
    OnCenterSkin.Invoke();
    BuildSnapPositions();
}

void UI_ScrollSkin::OnCentred(const UI_Item& tile) {
    ShowPreview(tile.Name);
    if (UI_Shop* shop = UI_Shop::ShopInstance) shop->skinIndex = childIndex;
    if (SkinWingCatalogue::IsOwned(ItemInfo::kSkin, childIndex)) GameData::SetSkinIndex(childIndex);
}

void UI_ScrollSkin::ShowPreview(const std::string& name) {
    UI_Shop* shop = UI_Shop::ShopInstance;
    if (!shop || !playerPrefab) return;
    // The wing leaves the old model before that is destroyed (ShopPreview.h).
    engine::GameObject* wing = shop->wingPrefab.get();
    if (wing) wing->transform()->SetParent(nullptr, false);
    ShopPreview::DestroyFirstChild(*playerPrefab);
    shop->skinPrefab = ShopPreview::Create("Player/" + name, *playerPrefab);
    if (!wing) return;
    winkPos = ShopPreview::Neck(shop->skinPrefab.get());
    if (winkPos) {
        ShopPreview::HangWing(*wing->transform(), *winkPos);
    } else {
        // No model to wear it: drop the wing rather than leave it loose in the scene.
        gameObject()->world().Destroy(wing);
    }
}
