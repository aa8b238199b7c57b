/*
 * Checks when the shop and the next-day panel show up in the driver's state and what the shop
 * entry holds. The second test walks one scene through opening, scrolling, switching tab and
 * closing, so each expectation depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/World.h"
#include "tests/app/driver/RegisteredLookup.h"
#include "tests/shop/ShopScene.h"

namespace {

using nlohmann::json;
using ShopStateKeysTest = ShopTest;

// `mark` is taken as json so that a row can pass either a string or nullptr, which becomes a JSON
// null under a key that is still present.
json Shop(int skin, int wing, const char* name, const char* price, bool buyEnabled,
          const json& mark) {
    return {{"skin", skin},
            {"wing", wing},
            {"name", name},
            {"price", price},
            {"buy_enabled", buyEnabled},
            {"mark", mark}};
}

TEST_F(ShopStateKeysTest, KeysAreLeftOutWithoutTheShopAndThePanel) {
    engine::World world;
    EXPECT_EQ(Key("shop"), std::nullopt);
    EXPECT_EQ(Key("tomorrow_text"), std::nullopt);
    EXPECT_FALSE(Holds("shop"));
    EXPECT_FALSE(Holds("tomorrow"));
}

TEST_F(ShopStateKeysTest, KeysFollowTheShopAndTheNextDayPanel) {
    Saved("0", "", 300);
    ShopScene s;
    s.Start();
    EXPECT_FALSE(Holds("shop"));
    // Stops the test on an empty optional, which the next line would otherwise dereference.
    ASSERT_TRUE(Key("shop"));
    EXPECT_EQ((*Key("shop"))["skin"], -1) << "present before its first showing";

    s.OpenShop();
    EXPECT_TRUE(Holds("shop"));
    EXPECT_EQ(Key("shop"), Shop(0, -1, "Player0", "0", false, "Purchased"));
    UI_ScrollSkin& skins = *UI_ScrollSkin::SkinInstance;
    skins.FindPos(skins.skinPos.at(3));
    EXPECT_EQ(Key("shop"), Shop(3, -1, "Player3", "300", true, nullptr));
    skins.FindPos(skins.skinPos.at(1));
    // Skin 1 costs less than skin 3 but cannot be bought: in these rows a mark goes with a
    // disabled button, and null with an enabled one.
    EXPECT_EQ(Key("shop"), Shop(1, -1, "Player1", "100", false, "Activity"));
    s.WingTab();
    EXPECT_EQ(Key("shop"), Shop(1, 0, "Wing1", "100", true, nullptr)) << "the wing panel's labels";

    s.Click(*UI_Shop::ShopInstance->closeBtn->gameObject());
    EXPECT_FALSE(Holds("shop"));
    EXPECT_FALSE(Holds("tomorrow"));
    s.Click("Canvas/UI_Rank/ReadyGame/tomorrowBtn");
    s.Frames();
    EXPECT_TRUE(Holds("tomorrow"));
    EXPECT_EQ(Key("tomorrow_text"), json("23 hours 59 minute"));
}

}  // namespace
