/*
 * Centres wing tiles, hangs the matching wing on the skin preview's neck and equips it when owned.
 * Init and FindPos fire OnCenterWing, and its handler turns childIndex into a highlighted tile, a
 * preview and a description. The neck is looked up again at each centring through UI_Shop, since
 * the skin carousel may have replaced the model in between.
 */
#include "shop/UI_ScrollWing.h"

#include <vector>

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

ENGINE_REGISTER_COMPONENT(UI_ScrollWing);

UI_ScrollWing::~UI_ScrollWing() {
    WingInstance.Unpublish(this);
}

void UI_ScrollWing::Reflect(engine::FieldVisitor& v) {
    v.Field("scrollView", scrollView);
    v.Field("container", container);
    v.Field("sprites", sprites);
    v.Field("nameText", nameText);
    v.Field("priceText", priceText);
    v.Field("buyBtn", buyBtn);
    v.Field("wingPos", wingPos);
    v.Field("targetPos", targetPos);
}

void UI_ScrollWing::Awake() {
    WingInstance.Publish(this);
    OnCenterWing.AddListener([this] { OnCenterMethod(); });
}

void UI_ScrollWing::Start() {
    if (container) CarouselStrip::AppendSnapPositions(*container, wingPos);
}

void UI_ScrollWing::Update() {
    if (centering && container) centering = CarouselStrip::Glide(*container, targetPos);
}

void UI_ScrollWing::OnBeginDrag(engine::PointerEventData&) {
    centering = false;
}

void UI_ScrollWing::OnEndDrag(engine::PointerEventData&) {
    if (container) targetPos = FindPos(container->anchoredPosition().x);
}

// Re-centres by childIndex alone, so it works before Start has filled wingPos, and it starts no
// glide.
void UI_ScrollWing::Init() {
    if (container) CarouselStrip::InitTiles(*container);
    OnCenterWing.Invoke();
}

float UI_ScrollWing::FindPos(float currentPos) {
    centering = true;
    const float result = CarouselStrip::Nearest(wingPos, currentPos, childIndex);
    OnCenterWing.Invoke();
    return result;
}

// Two numberings meet here: the shop keeps the strip index, while ownership and the saved wing
// count from 1. Tile 2 gives shop->wingIndex 2 but asks for and equips wing 3.
void UI_ScrollWing::OnCenterMethod() {
    if (!container) return;
    UI_Item* tile = CarouselStrip::Highlight(*container, childIndex, centerWing, sprites);
    if (!tile) return;
    ShowPreview(tile->Name);
    if (UI_Shop* shop = UI_Shop::ShopInstance) shop->wingIndex = childIndex;
    if (SkinWingCatalogue::IsOwned(ItemInfo::kWing, childIndex + 1))
        GameData::SetWingIndex(childIndex + 1);
    CarouselStrip::Describe(*tile, nameText.get(), priceText.get(), buyBtn.get());
}

// A null shop yields a null neck and returns early, which is why shop can be used unchecked
// further down. That return leaves wingPrefab as it was.
void UI_ScrollWing::ShowPreview(const std::string& name) {
    UI_Shop* shop = UI_Shop::ShopInstance;
    winkPos = ShopPreview::Neck(shop ? shop->skinPrefab.get() : nullptr);
    if (!winkPos) return;
    // The model's own bones come first; the one after them is the previous wing.
    const std::vector<engine::Transform*> hanging = ShopPreview::LiveChildren(*winkPos);
    // With three bones of its own, a neck that wears a wing has at least four live children and
    // the wing is at index 3. A bare neck has three, and nothing is destroyed.
    if (hanging.size() > ShopPreview::kNeckOwnChildren)
        gameObject()->world().Destroy(hanging[ShopPreview::kNeckOwnChildren]->gameObject());
    engine::GameObject* wing = ShopPreview::Create("Wing/" + name, *winkPos);
    if (wing) ShopPreview::HangWing(*wing->transform(), *winkPos);
    // Stored even when the model could not be loaded: the old wing is already destroyed, so the
    // shop then holds null.
    shop->wingPrefab = wing;
}
