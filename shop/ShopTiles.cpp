/*
 * Turns catalogue records into shop tiles, running the same steps for skins and then wings. For
 * each kind the template is loaded once, then every record gets an instance that is placed by its
 * index and filled through InitInfo. The two kinds are independent, so a missing node or template
 * for one does not stop the other.
 */
#include "shop/ShopTiles.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/ui/RectTransform.h"
#include "shop/UI_Item.h"

namespace {

void PlaceTile(engine::Transform& tile, int position) {
    const float x = UI_Item::kSpacing * static_cast<float>(position);
    // UI tiles are placed by anchored position and others by local position. Both branches change
    // x alone and keep the template's y; with a spacing of 210, position 2 lands at x 420.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&tile)) {
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    } else {
        engine::Vector3 local = tile.localPosition();
        local.x = x;
        tile.SetLocalPosition(local);
    }
}

void BuildKind(engine::Transform* content, const std::vector<ItemInfo>& records,
               const char* templatePath) {
    if (!content) return;
    const auto tileTemplate = engine::Resources::Load<engine::Prefab>(templatePath);
    if (!tileTemplate) {
        engine::Debug::LogError(
            engine::Format::Composite("加载商店格子失败 路径:{0}", templatePath));
        return;
    }
    for (size_t position = 0; position < records.size(); ++position) {
        engine::GameObject* tile = engine::Instantiate(*tileTemplate, content);
        if (!tile) continue;
        PlaceTile(*tile->transform(), static_cast<int>(position));
        // Placement comes before this and does not depend on it, so a template without a UI_Item
        // still yields a tile, just one with no record.
        if (auto* item = tile->GetComponent<UI_Item>()) item->InitInfo(records[position]);
    }
}

}  // namespace

void ShopTiles::Build(engine::Transform* skinScroll, const std::vector<ItemInfo>& allSkinInfo,
                      engine::Transform* wingScroll, const std::vector<ItemInfo>& allWingInfo) {
    BuildKind(skinScroll, allSkinInfo, kSkinTemplate);
    BuildKind(wingScroll, allWingInfo, kWingTemplate);
}
