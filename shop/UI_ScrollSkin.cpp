/*
 * Centres skin tiles and keeps the shop's shared state and the equipped skin in step with them.
 * Scene start, Init and FindPos all fire OnCenterSkin, whose handler works from childIndex and
 * never reads the strip's position. The tile therefore changes at once, while the glide in Update
 * catches up.
 */
#include "shop/UI_ScrollSkin.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/CarouselStrip.h"
#include "shop/ShopPreview.h"
#include "shop/UI_Item.h"
#include "shop/UI_Shop.h"

ENGINE_REGISTER_COMPONENT(UI_ScrollSkin);

UI_ScrollSkin::~UI_ScrollSkin() {
    SkinInstance.Unpublish(this);
}

void UI_ScrollSkin::Reflect(engine::FieldVisitor& v) {
    v.Field("scrollView", scrollView);
    v.Field("container", container);
    v.Field("sprites", sprites);
    v.Field("playerPrefab", playerPrefab);
    v.Field("nameText", nameText);
    v.Field("priceText", priceText);
    v.Field("buyBtn", buyBtn);
    v.Field("skinPos", skinPos);
    v.Field("targetPos", targetPos);
}

void UI_ScrollSkin::Awake() {
    SkinInstance.Publish(this);
    OnCenterSkin.AddListener([this] { OnCenterMethod(); });
}

// The first centring needs only childIndex, so it can run before any snap position exists.
void UI_ScrollSkin::Start() {
    OnCenterSkin.Invoke();
    if (container) CarouselStrip::AppendSnapPositions(*container, skinPos);
}

// At 60 frames a second each step covers 10/60, a sixth of the remaining way: from 0 towards -210
// the first step is -35. A drag clears the flag, so the glide does not pull against the finger.
void UI_ScrollSkin::Update() {
    if (centering && container) centering = CarouselStrip::Glide(*container, targetPos);
}

void UI_ScrollSkin::OnBeginDrag(engine::PointerEventData&) {
    centering = false;
}

void UI_ScrollSkin::OnEndDrag(engine::PointerEventData&) {
    if (container) targetPos = FindPos(container->anchoredPosition().x);
}

void UI_ScrollSkin::Init() {
    if (container) CarouselStrip::InitTiles(*container);
    OnCenterSkin.Invoke();
}

// With snap positions 0, -210 and -420, a strip let go at -300 is 90 from the second and 120 from
// the third, so childIndex becomes 1 and -210 is returned.
float UI_ScrollSkin::FindPos(float currentPos) {
    centering = true;
    const float result = CarouselStrip::Nearest(skinPos, currentPos, childIndex);
    OnCenterSkin.Invoke();
    return result;
}

// A skin that is not owned is still previewed and recorded in the shop, but the saved skin index
// stays as it was.
void UI_ScrollSkin::OnCenterMethod() {
    if (!container) return;
    UI_Item* tile = CarouselStrip::Highlight(*container, childIndex, centerSkin, sprites);
    if (!tile) return;
    ShowPreview(tile->Name);
    if (UI_Shop* shop = UI_Shop::ShopInstance) shop->skinIndex = childIndex;
    if (SkinWingCatalogue::IsOwned(ItemInfo::kSkin, childIndex)) GameData::SetSkinIndex(childIndex);
    CarouselStrip::Describe(*tile, nameText.get(), priceText.get(), buyBtn.get());
}

// The preview must be the first live child of playerPrefab, because that is the child destroyed
// here. When there is no wing to carry over, the method ends with winkPos unchanged.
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
