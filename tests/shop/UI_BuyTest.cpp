/*
 * Drives the shop's buy panel on the real race canvas and checks what it shows, what a purchase
 * changes and what the next session finds. Each run writes saved progress, builds a ShopScene that
 * reads it, starts the race and opens the shop. Centring a tile then points the panel at that
 * item, and tapping the button spends the gold and records the item in the store. The carousels'
 * static instances are used only after the shop, and for wings the wing tab, has been opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "progress/GameData.h"
#include "shop/UI_Buy.h"
#include "tests/shop/ShopScene.h"

namespace {

using UI_BuyTest = ShopTest;

TEST_F(UI_BuyTest, PanelShowsTheFaceOfTheCentredItem) {
    struct Case {
        const char* name;
        const char* skins;
        const char* wings;
        int gold;
        int type;
        int tile;          // position on its strip
        const char* mark;  // shown mark text; null: the buy button shows instead
        bool enabled;
    };
    for (const Case& c : {
             // An item costs 100 times its catalogue index. Skin 3 costs 300, so 300 gold enables
             // the button and 299 does not. Wing tile 1 is wing 2, which costs 200, so 199 is one
             // short. Skin 1 shows "Activity" instead of a price button, even with 5000 gold.
             Case{"SkinZeroOwnedFromTheStart", "0", "", 0, ItemInfo::kSkin, 0, "Purchased", true},
             Case{"GiftSkinWhateverTheGold", "0", "", 5000, ItemInfo::kSkin, 1, "Activity", true},
             Case{"GiftSkinOnceReceived", "0#1", "", 0, ItemInfo::kSkin, 1, "Purchased", false},
             Case{"ExactlyEnoughGold", "0", "", 300, ItemInfo::kSkin, 3, nullptr, true},
             Case{"OneGoldShort", "0", "", 299, ItemInfo::kSkin, 3, nullptr, false},
             Case{"OwnedSkin", "0#3", "", 0, ItemInfo::kSkin, 3, "Purchased", false},
             Case{"LockedWing", "0", "", 199, ItemInfo::kWing, 1, nullptr, false},
             Case{"OwnedWing", "0", "2", 0, ItemInfo::kWing, 1, "Purchased", false},
         }) {
        SCOPED_TRACE(c.name);
        // Progress has to be saved before the scene is built, because the scene's constructor
        // builds the catalogue from it.
        Saved(c.skins, c.wings, c.gold);
        ShopScene s;
        s.Start();
        s.OpenShop();
        if (c.type == ItemInfo::kWing) s.WingTab();
        UI_ScrollSkin* skins = UI_ScrollSkin::SkinInstance;
        UI_ScrollWing* wings = UI_ScrollWing::WingInstance;
        if (c.type == ItemInfo::kSkin) {
            // Passing a tile's own snap position to FindPos centres it directly, with no drag or
            // glide to wait for.
            skins->FindPos(skins->skinPos.at(c.tile));
        } else {
            wings->FindPos(wings->wingPos.at(c.tile));
        }
        const UI_Buy& panel = c.type == ItemInfo::kSkin ? s.SkinBuy() : s.WingBuy();
        EXPECT_EQ(s.Shown(panel.purchased), c.mark != nullptr);
        EXPECT_EQ(s.Shown(panel.buyBtn), c.mark == nullptr);
        if (c.mark) {
            EXPECT_EQ(panel.purchased->text, c.mark);
        }
        // Checked even when a mark hides the button, which is why some marked cases still expect
        // it enabled.
        EXPECT_EQ(panel.buyBtn->interactable, c.enabled);
    }
}

TEST_F(UI_BuyTest, BuyingSpendsTheGoldMarksTheTileRecordsAndEquipsTheItem) {
    Saved("0", "", 300);
    ShopScene s;
    s.Start();
    s.OpenShop();
    // Skin 3 lies off screen at first: drag the strip two tiles along, then tap it.
    s.Drag(*s.SkinTile(0).gameObject(), -420);
    // Click asserts that the tile is hittable and presses where its centre is at that moment, so
    // the strip has to rest first.
    ASSERT_TRUE(s.Settle(s.SkinStrip()));
    s.Click(*s.SkinTile(3).gameObject());
    ASSERT_TRUE(s.Settle(s.SkinStrip()));
    UI_Buy& panel = s.SkinBuy();
    ASSERT_TRUE(s.Shown(panel.buyBtn));
    ASSERT_TRUE(panel.buyBtn->IsInteractable());
    EXPECT_EQ(GameData::SkinIndex(), 0) << "a locked skin is not equipped";

    s.Click(*panel.buyBtn->gameObject());
    // Read from the store rather than through GameData, which shows that the new amount was saved.
    // The purse held exactly the price, 300, so nothing is left.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kGoldKey), 0);
    EXPECT_EQ(UI_Coin::CoinInstance->coinText->text, "0");
    EXPECT_FALSE(s.Shown(panel.buyBtn));
    ASSERT_TRUE(s.Shown(panel.purchased));
    EXPECT_EQ(panel.purchased->text, "Purchased");
    EXPECT_TRUE(s.SkinTile(3).IsPurchased);
    // The owned mark is found by position, as the tile's second child, so this depends on the
    // child order in the tile template.
    EXPECT_TRUE(s.SkinTile(3).transform()->GetChild(1)->gameObject()->activeSelf()) << "owned mark";
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::kAllUnlockSkinKey), "0#3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kSkinIndexKey), 3);

    // A wing is equipped under its catalogue index: the first tile is wing 1.
    GameData::SetGold(100);
    // Opening the tab already centres its first tile, so the panel offers wing 1 at 100 gold
    // without any centring step.
    s.WingTab();
    ASSERT_TRUE(s.WingBuy().buyBtn->IsInteractable());
    s.Click(*s.WingBuy().buyBtn->gameObject());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kGoldKey), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::kAllUnlockWingKey), "1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kWingIndexKey), 1);
}

TEST_F(UI_BuyTest, PurchasesAreOwnedInTheNextSession) {
    Saved("0", "", 1000);
    {
        // The block destroys this scene before the second one is built, so the two sessions never
        // overlap.
        ShopScene s;
        s.Start();
        s.OpenShop();
        UI_ScrollSkin* skins = UI_ScrollSkin::SkinInstance;
        skins->FindPos(skins->skinPos.at(4));
        s.Click(*s.SkinBuy().buyBtn->gameObject());
        s.WingTab();
        UI_ScrollWing* wings = UI_ScrollWing::WingInstance;
        wings->FindPos(wings->wingPos.at(1));
        s.Click(*s.WingBuy().buyBtn->gameObject());
    }
    ShopScene s;  // a relaunch on the same store: a new world and its new session
    // Ownership is checked before Start because the constructor has already rebuilt the catalogue
    // from the saved lists.
    EXPECT_TRUE(s.allSkinInfo.at(4).IsPurchased());
    EXPECT_TRUE(s.allWingInfo.at(1).IsPurchased());
    s.Start();
    s.OpenShop();
    s.WingTab();
    for (int skin = 0; skin < GameData::MaxSkinNum(); ++skin)
        EXPECT_EQ(s.SkinTile(skin).IsPurchased, skin == 0 || skin == 4) << "skin " << skin;
    // Wings count from 1 and tiles from 0, so the wing bought at tile 1 is wing 2.
    for (int tile = 0; tile < GameData::MaxWingNum(); ++tile)
        EXPECT_EQ(s.WingTile(tile).IsPurchased, tile == 1) << "wing tile " << tile;
    // Skin 4 cost 400 and wing 2 cost 200, which leaves 400.
    EXPECT_EQ(GameData::Gold(), 1000 - 400 - 200);
}

}  // namespace
