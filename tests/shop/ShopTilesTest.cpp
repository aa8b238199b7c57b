/*
 * Builds the shop's tiles on bare strips and compares them with the catalogue records they came
 * from. The fixture binds a throwaway in-memory store, saves which items are owned and builds both
 * record lists from that; each test then hands strips and lists to ShopTiles::Build and reads back
 * the children. The captured log is part of the result, since a missing strip must stay silent
 * while a missing template must be reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameData.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/ShopTiles.h"
#include "shop/UI_Item.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

class ShopTilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store is bound first because the ownership lists below are saved through it, and the
        // records are built last because they carry that ownership.
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
        GameData::SetAllUnlockSkin("0#4");
        GameData::SetAllUnlockWing("2");
        GameData::Init();
        SkinWingCatalogue::Build(skins, wings);
    }
    void TearDown() override {
        // The resource root is shared by the whole process, so it is put back here even when the
        // test that moved it fails.
        engine::Resources::SetRoot(SPRINT_ASSET_DIR);
        engine::PlayerPrefs::Bind(nullptr);
    }

    engine::Transform* Strip(const char* name) {
        return world.CreateGameObjectWith(name, std::make_unique<engine::RectTransform>(), nullptr)
            ->transform();
    }

    engine::World world;
    std::vector<ItemInfo> skins;
    std::vector<ItemInfo> wings;
    log_test::CapturedLog log;
};

// Each tile shows its record's fields, in catalogue order, 210 apart from x 0, keeping
// the template's own y.
void ExpectTiles(const std::vector<ItemInfo>& records, const engine::Transform& strip) {
    // A failed ASSERT leaves only this helper, not the calling test; it keeps GetChild below
    // within the strip's children.
    ASSERT_EQ(strip.childCount(), static_cast<int>(records.size()));
    for (size_t k = 0; k < records.size(); ++k) {
        const ItemInfo& record = records[k];
        SCOPED_TRACE(record.Name());
        const engine::GameObject* tile = strip.GetChild(static_cast<int>(k))->gameObject();
        const auto* item = tile->GetComponent<UI_Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name, record.Name());
        EXPECT_EQ(item->Index, record.Index());
        EXPECT_EQ(item->Type, record.Type());
        EXPECT_EQ(item->Price, record.Price());
        EXPECT_EQ(item->IsPurchased, record.IsPurchased());
        const auto* rect = static_cast<const engine::RectTransform*>(tile->transform());
        // The third tile, k = 2, must sit at x = 420.
        EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(210.0f * static_cast<float>(k), 0));
    }
}

TEST_F(ShopTilesTest, EveryRecordGetsATileOnItsCarousel) {
    engine::Transform* skinStrip = Strip("SkinScroll");
    engine::Transform* wingStrip = Strip("WingScroll");
    ShopTiles::Build(skinStrip, skins, wingStrip, wings);
    ExpectTiles(skins, *skinStrip);
    ExpectTiles(wings, *wingStrip);
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(ShopTilesTest, TilesNeedAContentNodeAndATemplate) {
    // A scene without the shop: nothing, quietly.
    ShopTiles::Build(nullptr, skins, nullptr, wings);
    EXPECT_TRUE(log->entries().empty());

    // A missing template: one error line naming it, no tiles of that kind.
    engine::Resources::SetRoot(std::string(SPRINT_ASSET_DIR) + "/UI");
    engine::Transform* skinStrip = Strip("SkinScroll");
    // The wing strip is null although the wing list is filled, so the skin template accounts for
    // the only error expected.
    ShopTiles::Build(skinStrip, skins, nullptr, wings);
    EXPECT_EQ(skinStrip->childCount(), 0);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error),
              std::vector<std::string>{"加载商店格子失败 路径:Scroll/PlayerSlot"});
}

}  // namespace
