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
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/UI_Item.h"

namespace {

class SkinWingCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
        GameData::ResetForNewSession();
        engine::Resources::SetRoot(SPRINT_ASSET_DIR);
        engine::Debug::SetStderrEnabled(false);
        engine::Debug::AddSink(log);
    }
    void TearDown() override {
        engine::Debug::RemoveSink(log);
        engine::Debug::SetStderrEnabled(true);
        engine::Resources::SetRoot(SPRINT_ASSET_DIR);
        engine::PlayerPrefs::Bind(nullptr);
    }

    engine::Transform* Strip(const char* name) {
        return world.CreateGameObjectWith(name, std::make_unique<engine::RectTransform>(), nullptr)
            ->transform();
    }
    void Build(engine::Transform* skinStrip, engine::Transform* wingStrip) {
        SkinWingCatalogue::Build(skinStrip, skins, wingStrip, wings);
    }

    engine::World world;
    std::vector<ItemInfo> skins;
    std::vector<ItemInfo> wings;
    std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
};

bool Holds(const std::vector<int>& list, int index) {
    for (int owned : list)
        if (owned == index) return true;
    return false;
}

// Each record: name, index, type, price and the owned snapshot; each tile: the record's
// fields, in catalogue order, 210 apart from x 0, keeping the template's own y.
void ExpectKind(const std::vector<ItemInfo>& records, const engine::Transform& strip,
                const char* prefix, int firstIndex, int count, int type,
                const std::vector<int>& owned) {
    ASSERT_EQ(static_cast<int>(records.size()), count);
    ASSERT_EQ(strip.childCount(), count);
    for (int k = 0; k < count; ++k) {
        const int index = firstIndex + k;
        SCOPED_TRACE(std::string(prefix) + std::to_string(index));
        const ItemInfo& record = records[k];
        EXPECT_EQ(record.Name(), prefix + std::to_string(index));
        EXPECT_EQ(record.Index(), index);
        EXPECT_EQ(record.Type(), type);
        EXPECT_EQ(record.Price(), 100 * index);
        EXPECT_EQ(record.IsPurchased(), Holds(owned, index));
        const engine::GameObject* tile = strip.GetChild(k)->gameObject();
        const auto* item = tile->GetComponent<UI_Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name, record.Name());
        EXPECT_EQ(item->Index, index);
        EXPECT_EQ(item->Type, type);
        EXPECT_EQ(item->Price, record.Price());
        EXPECT_EQ(item->IsPurchased, record.IsPurchased());
        const auto* rect = static_cast<const engine::RectTransform*>(tile->transform());
        EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(210.0f * static_cast<float>(k), 0));
    }
}

TEST_F(SkinWingCatalogueTest, ListsEverySkinAndWingWithItsTileAndWhatSavedProgressOwns) {
    struct Case {
        const char* name;
        const char* skins;  // stored unlock lists; null: absent (fresh install)
        const char* wings;
        std::vector<int> ownedSkins;
        std::vector<int> ownedWings;
    };
    for (const Case& c : {Case{"FreshInstall", nullptr, nullptr, {0}, {}},
                          Case{"AfterBuyingSkin4AndWing2", "0#4", "2", {0, 4}, {2}},
                          Case{"IndicesOutsideTheCatalogue", "0#20#-1", "0#6", {0}, {}},
                          Case{"RepeatedIndex", "0#7#7", "5#5", {0, 7}, {5}}}) {
        SCOPED_TRACE(c.name);
        if (c.skins) GameData::SetAllUnlockSkin(c.skins);
        if (c.wings) GameData::SetAllUnlockWing(c.wings);
        GameData::Init();
        skins.clear();
        wings.clear();
        engine::Transform* skinStrip = Strip("SkinScroll");
        engine::Transform* wingStrip = Strip("WingScroll");
        Build(skinStrip, wingStrip);
        ExpectKind(skins, *skinStrip, "Player", 0, 13, ItemInfo::kSkin, c.ownedSkins);
        ExpectKind(wings, *wingStrip, "Wing", 1, 5, ItemInfo::kWing, c.ownedWings);
        EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
    }
}

TEST_F(SkinWingCatalogueTest, TilesNeedAContentNodeAndATemplate) {
    GameData::Init();
    // A scene without the shop: the records alone, quietly.
    Build(nullptr, nullptr);
    EXPECT_EQ(skins.size(), 13u);
    EXPECT_EQ(wings.size(), 5u);
    EXPECT_TRUE(log->entries().empty());

    // A missing template: one error line naming it, no tiles of that kind.
    engine::Resources::SetRoot(std::string(SPRINT_ASSET_DIR) + "/UI");
    skins.clear();
    wings.clear();
    engine::Transform* skinStrip = Strip("SkinScroll");
    Build(skinStrip, nullptr);
    EXPECT_EQ(skins.size(), 13u);
    EXPECT_EQ(skinStrip->childCount(), 0);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error),
              std::vector<std::string>{"加载商店格子失败 路径:Scroll/PlayerSlot"});
}

}  // namespace
