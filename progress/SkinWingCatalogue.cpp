#include "progress/SkinWingCatalogue.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/ui/RectTransform.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "shop/UI_Item.h"

namespace {

struct Kind {
    int type;
    int firstIndex;
    int count;
    const char* namePrefix;
    const char* tileTemplate;
};

void PlaceTile(engine::Transform& tile, int position) {
    const float x = UI_Item::kSpacing * static_cast<float>(position);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&tile)) {
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    } else {
        engine::Vector3 local = tile.localPosition();
        local.x = x;
        tile.SetLocalPosition(local);
    }
}

void BuildKind(const Kind& kind, engine::Transform* content, std::vector<ItemInfo>& records) {
    std::shared_ptr<engine::Prefab> tileTemplate;
    if (content) {
        tileTemplate = engine::Resources::Load<engine::Prefab>(kind.tileTemplate);
        if (!tileTemplate)
            engine::Debug::LogError(
                engine::Format::Composite("加载商店格子失败 路径:{0}", kind.tileTemplate));
    }
    for (int position = 0; position < kind.count; ++position) {
        const int index = kind.firstIndex + position;
        const ItemInfo& record = records.emplace_back(
            kind.namePrefix + std::to_string(index), index, kind.type,
            SkinWingCatalogue::kPriceStep * index, SkinWingCatalogue::IsOwned(kind.type, index));
        if (!tileTemplate) continue;
        engine::GameObject* tile = engine::Instantiate(*tileTemplate, content);
        if (!tile) continue;
        PlaceTile(*tile->transform(), position);
        if (auto* item = tile->GetComponent<UI_Item>()) item->InitInfo(record);
    }
}

}  // namespace

void SkinWingCatalogue::Build(engine::Transform* skinScroll, std::vector<ItemInfo>& allSkinInfo,
                              engine::Transform* wingScroll, std::vector<ItemInfo>& allWingInfo) {
    BuildKind({ItemInfo::kSkin, 0, RunnerLoadController::MaxSkinNum, "Player", kSkinTemplate},
              skinScroll, allSkinInfo);
    BuildKind({ItemInfo::kWing, 1, RunnerLoadController::MaxWingNum, "Wing", kWingTemplate},
              wingScroll, allWingInfo);
}

bool SkinWingCatalogue::IsOwned(int type, int index) {
    const std::vector<int>* owned = type == ItemInfo::kSkin   ? &GameData::UnlockSkins
                                    : type == ItemInfo::kWing ? &GameData::UnlockWings
                                                              : nullptr;
    return owned && std::find(owned->begin(), owned->end(), index) != owned->end();
}
