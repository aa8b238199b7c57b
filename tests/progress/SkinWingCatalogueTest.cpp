/*
 * Checks that the catalogue built from saved progress has a record for each skin and wing and
 * marks the owned ones as purchased. Each case stores unlock texts through GameData, lets Init
 * turn them into lists and then builds both record vectors. The expected records are computed from
 * a name prefix, a first index and the list of owned indices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Session.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

class SkinWingCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
    }
    void TearDown() override {
        engine::PlayerPrefs::Bind(nullptr);
    }

    engine::Session session;  // caches of its own
    std::vector<ItemInfo> skins;
    std::vector<ItemInfo> wings;
    log_test::CapturedLog log;
};

bool Holds(const std::vector<int>& list, int index) {
    for (int owned : list)
        if (owned == index) return true;
    return false;
}

// Each record: name, index, type, price and the owned snapshot, in catalogue order.
void ExpectKind(const std::vector<ItemInfo>& records, const char* prefix, int firstIndex, int count,
                int type, const std::vector<int>& owned) {
    // An assertion here leaves only this helper, before the loop could index past the end; the
    // calling test goes on.
    ASSERT_EQ(static_cast<int>(records.size()), count);
    for (int k = 0; k < count; ++k) {
        // Position and index differ for wings, which start at 1: records[0] is Wing1 at price 100,
        // while skin 0 costs 0.
        const int index = firstIndex + k;
        SCOPED_TRACE(std::string(prefix) + std::to_string(index));
        const ItemInfo& record = records[k];
        EXPECT_EQ(record.Name(), prefix + std::to_string(index));
        EXPECT_EQ(record.Index(), index);
        EXPECT_EQ(record.Type(), type);
        EXPECT_EQ(record.Price(), 100 * index);
        EXPECT_EQ(record.IsPurchased(), Holds(owned, index));
    }
}

TEST_F(SkinWingCatalogueTest, ListsEverySkinAndWingAndWhatSavedProgressOwns) {
    struct Case {
        const char* name;
        const char* skins;  // stored unlock lists; null: absent (fresh install)
        const char* wings;
        std::vector<int> ownedSkins;
        std::vector<int> ownedWings;
    };
    // Skins run from 0 to MaxSkinNum() - 1, so the count itself is the first index outside. Wings
    // run from 1 to MaxWingNum(), hence the + 1 below, and 0 is outside for them too.
    const std::string pastTheLastSkin = std::to_string(GameData::MaxSkinNum());
    const std::string pastTheLastWing = std::to_string(GameData::MaxWingNum() + 1);
    // Kept in a named string because the case holds only a raw pointer into it.
    const std::string outside = "0#" + pastTheLastSkin + "#-1";
    const std::string outsideWings = "0#" + pastTheLastWing;
    for (const Case& c :
         {Case{"FreshInstall", nullptr, nullptr, {0}, {}},
          Case{"AfterBuyingSkin4AndWing2", "0#4", "2", {0, 4}, {2}},
          Case{"IndicesOutsideTheCatalogue", outside.c_str(), outsideWings.c_str(), {0}, {}},
          Case{"RepeatedIndex", "0#7#7", "5#5", {0, 7}, {5}}}) {
        SCOPED_TRACE(c.name);
        // Null leaves the store as it is, which means a fresh install only in the first row, since
        // the rows share one store and session.
        if (c.skins) GameData::SetAllUnlockSkin(c.skins);
        if (c.wings) GameData::SetAllUnlockWing(c.wings);
        GameData::Init();
        skins.clear();
        wings.clear();
        SkinWingCatalogue::Build(skins, wings);
        ExpectKind(skins, "Player", 0, GameData::MaxSkinNum(), ItemInfo::kSkin, c.ownedSkins);
        ExpectKind(wings, "Wing", 1, GameData::MaxWingNum(), ItemInfo::kWing, c.ownedWings);
        // Indices outside the catalogue and repeated ones are ignored without an error line. The
        // log is not cleared between rows, so this covers the earlier rows as well.
        EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
    }
}

}  // namespace
