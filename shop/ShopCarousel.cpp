/*
 * Turns the end of a drag, or a position passed to FindPos, into a centred tile. The nearest snap
 * position sets childIndex, the centre event then highlights the tile, lets the subclass act on it
 * and describes it, and Update carries the strip there over the following frames. The subclass
 * supplies the positions, the centred tile and the event through virtual accessors.
 */
#include "shop/ShopCarousel.h"

#include "engine/core/Reflect.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shop/CarouselStrip.h"
#include "shop/UI_Item.h"

void ShopCarousel::ReflectCarousel(engine::FieldVisitor& v, const char* positionsName) {
    v.Field("scrollView", scrollView);
    v.Field("container", container);
    v.Field("sprites", sprites);
    v.Field("nameText", nameText);
    v.Field("priceText", priceText);
    v.Field("buyBtn", buyBtn);
    v.Field(positionsName, SnapPositions());
    v.Field("targetPos", targetPos);
}

void ShopCarousel::Awake() {
    CentreEvent().AddListener([this] { OnCenterMethod(); });
}

// Appends to whatever the list already holds, so a second call would enter each tile twice.
void ShopCarousel::BuildSnapPositions() {
    if (container) CarouselStrip::AppendSnapPositions(*container, SnapPositions());
}

void ShopCarousel::Update() {
    if (centering && container) centering = CarouselStrip::Glide(*container, targetPos);
}

void ShopCarousel::OnBeginDrag(engine::PointerEventData&) {
    centering = false;
}

void ShopCarousel::OnEndDrag(engine::PointerEventData&) {
    if (container) targetPos = FindPos(container->anchoredPosition().x);
}

void ShopCarousel::Init() {
    if (container) CarouselStrip::InitTiles(*container);
    CentreEvent().Invoke();
}

// Handlers run before the caller can store the result: during the event childIndex is already new,
// while targetPos still holds the previous target.
float ShopCarousel::FindPos(float currentPos) {
    centering = true;
    const float result = CarouselStrip::Nearest(SnapPositions(), currentPos, childIndex);
    CentreEvent().Invoke();
    return result;
}

void ShopCarousel::OnCenterMethod() {
    if (!container) return;
    UI_Item* tile = CarouselStrip::Highlight(*container, childIndex, CentredTile(), sprites);
    if (!tile) return;
    OnCentred(*tile);
    CarouselStrip::Describe(*tile, nameText.get(), priceText.get(), buyBtn.get());
}
