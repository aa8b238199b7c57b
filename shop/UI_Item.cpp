/*
 * Copies a catalogue record into a shop tile, gives the tile its icon and owned mark, and turns a
 * tap into a centring of the matching carousel. InitInfo has to run before Init, because Init
 * chooses the icon and asks about ownership by the copied Type, Name and Index. Taps reach the
 * carousels through their published instances, so a tap does nothing while the matching carousel
 * does not exist.
 */
#include "shop/UI_Item.h"

#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/UI_ScrollSkin.h"
#include "shop/UI_ScrollWing.h"

ENGINE_REGISTER_COMPONENT(UI_Item);

namespace {

constexpr int kIconChild = 0;
constexpr int kOwnedMarkChild = 1;

template <class Carousel>
void CentreOn(Carousel* carousel, const std::vector<float>& snapPositions, int position) {
    if (!carousel || position < 0 || position >= static_cast<int>(snapPositions.size())) return;
    // FindPos centres the tile at once but only returns the glide's target; without this
    // assignment the strip would glide to the previous targetPos.
    carousel->targetPos = carousel->FindPos(snapPositions[position]);
}

engine::GameObject* Child(const engine::Component& tile, int index) {
    engine::Transform* node = tile.transform();
    return index < node->childCount() ? node->GetChild(index)->gameObject() : nullptr;
}

}  // namespace

void UI_Item::Reflect(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Index", Index);
    v.Field("Type", Type);
    v.Field("Price", Price);
    v.Field("IsPurchased", IsPurchased);
}

void UI_Item::OnPointerClick(engine::PointerEventData&) {
    if (Type == ItemInfo::kSkin) {
        if (UI_ScrollSkin* skins = UI_ScrollSkin::SkinInstance)
            CentreOn(skins, skins->skinPos, Index);
    } else if (Type == ItemInfo::kWing) {
        // Wing 3 stands at position 2. An Index of 0 would give -1, which CentreOn rejects.
        if (UI_ScrollWing* wings = UI_ScrollWing::WingInstance)
            CentreOn(wings, wings->wingPos, Index - 1);
    }
}

void UI_Item::Init() {
    const char* folder = Type == ItemInfo::kSkin   ? "PlayerSprite/"
                         : Type == ItemInfo::kWing ? "WingSprite/"
                                                   : nullptr;
    if (!folder) return;
    if (engine::GameObject* icon = Child(*this, kIconChild))
        if (auto* image = icon->GetComponent<engine::Image>())
            image->sprite = engine::Resources::Load<engine::Sprite>(folder + Name);
    // InitInfo copies the owned flag without touching the mark, so an owned tile still needs IsBuy
    // to show it.
    if (SkinWingCatalogue::IsOwned(Type, Index)) IsBuy();
}

void UI_Item::IsBuy() {
    IsPurchased = true;
    if (engine::GameObject* mark = Child(*this, kOwnedMarkChild)) mark->SetActive(true);
}

void UI_Item::InitInfo(const ItemInfo& info) {
    Name = info.Name();
    Index = info.Index();
    Type = info.Type();
    Price = info.Price();
    IsPurchased = info.IsPurchased();
}
