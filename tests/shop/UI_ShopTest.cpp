/*
 * Drives the shop window through real taps on the race canvas and checks what its tabs, its first
 * showing of the wings, its closing and its reopening leave behind. Saved progress has to be
 * written before a ShopScene is constructed, because the scene builds its catalogue from it. After
 * that the scene starts, the shop opens, and the tests read the window and carousel through their
 * static instances, which exist only once the matching panel has been shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "progress/GameData.h"
#include "shop/UI_Shop.h"
#include "tests/shop/ShopScene.h"

namespace {

using UI_ShopTest = ShopTest;

TEST_F(UI_ShopTest, TabsSetTheirImagesDrawOrdersAndPanels) {
    struct Case {
        const char* tab;
        int selected;     // 1..3
        bool skinsShown;  // after the tab, from a window showing the wing panel
        bool wingsShown;
    };
    for (const Case& c : {Case{"label1", 1, true, false}, Case{"label2", 2, false, true},
                          Case{"label3", 3, false, true}}) {
        SCOPED_TRACE(c.tab);
        // Each case gets a scene of its own, so no tab choice carries over from the case before.
        ShopScene s;
        s.Start();
        s.OpenShop();
        s.WingTab();  // a known start: the wing panel on show
        const int wingIndexBefore = UI_Shop::ShopInstance->wingIndex;
        s.Click("Canvas/shopBg/" + std::string(c.tab));
        UI_Shop& shop = *UI_Shop::ShopInstance;
        for (int tab = 1; tab <= 3; ++tab) {
            SCOPED_TRACE(tab);
            engine::GameObject* label = s.Object("Canvas/shopBg/label" + std::to_string(tab));
            // Sprite 1 is the selected look and sprite 0 the unselected one; the selected tab also
            // draws at order 3, above its neighbours at 1.
            EXPECT_EQ(label->GetComponent<engine::Image>()->sprite,
                      shop.sprites.at(tab == c.selected ? 1 : 0));
            EXPECT_EQ(label->GetComponent<engine::Canvas>()->sortingOrder,
                      tab == c.selected ? 3 : 1);
        }
        EXPECT_EQ(shop.skin->activeSelf(), c.skinsShown);
        EXPECT_EQ(shop.wing->activeSelf(), c.wingsShown);
        // The third tab keeps the wing panel on show and must not move the wing selection.
        if (c.selected == 3) {
            EXPECT_EQ(shop.wingIndex, wingIndexBefore);
        }
    }
}

TEST_F(UI_ShopTest, TheWingTabCreatesAndCentresTheWingCarouselOnItsFirstShowing) {
    ShopScene s;
    s.Start();
    s.OpenShop();
    EXPECT_EQ(UI_ScrollWing::WingInstance, nullptr);
    EXPECT_EQ(UI_Shop::ShopInstance->wingIndex, -1);
    // Click is used rather than WingTab, which would run one more frame and let the carousel start
    // before the index is checked.
    s.Click("Canvas/shopBg/label2");
    ASSERT_NE(UI_ScrollWing::WingInstance, nullptr);
    EXPECT_EQ(UI_Shop::ShopInstance->wingIndex, 0) << "centred before its scene start";
    EXPECT_EQ(UI_ScrollWing::WingInstance->nameText->text, "Wing1");
}

TEST_F(UI_ShopTest, ClosingReloadsTheRunnerOnlyWithAnOwnedSkinCentred) {
    struct Case {
        const char* name;
        int skinIndex;  // the centred items, as the carousels leave them
        int wingIndex;
        const char* model;  // the player's runner afterwards
        const char* wing;
    };
    // Owned: skins 0 and 3, wings 2 and 4; equipped: skin 0, wing 4.
    for (const Case& c : {Case{"NoSkinCentredYet", -1, -1, "Runner", ""},
                          Case{"OwnedSkinWingTabNeverOpened", 3, -1, "Player3", "Wing4"},
                          Case{"OwnedSkinAndOwnedWing", 3, 1, "Player3", "Wing2"},
                          Case{"OwnedSkinAndLockedWing", 3, 2, "Player3", "Wing4"},
                          Case{"LockedSkinAndOwnedWing", 5, 1, "Runner", ""}}) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so every case saves its progress again before
        // building its scene.
        Saved("0#3", "2#4", 0);
        GameData::SetWingIndex(4);
        ShopScene s;
        s.Start();
        s.OpenShop();
        UI_Shop& shop = *UI_Shop::ShopInstance;
        // The indices are set directly instead of by dragging, which also allows the -1 of a
        // carousel that has centred nothing.
        shop.skinIndex = c.skinIndex;
        shop.wingIndex = c.wingIndex;
        s.Click(*shop.closeBtn->gameObject());
        EXPECT_EQ(s.PlayerModel(), c.model) << "\"Runner\" is the scene's own, not reloaded";
        EXPECT_EQ(s.PlayerWing(), c.wing);
        EXPECT_FALSE(shop.gameObject()->activeSelf());
    }
}

TEST_F(UI_ShopTest, ReopeningKeepsTheTabAndRecentresTheCurrentItems) {
    Saved("0", "", 0);
    ShopScene s;
    s.Start();
    s.OpenShop();
    s.WingTab();
    UI_ScrollWing& wings = *UI_ScrollWing::WingInstance;
    wings.FindPos(wings.wingPos.at(3));
    s.Click(*UI_Shop::ShopInstance->closeBtn->gameObject());
    // The gold changes while the window is closed, so the buy button can only become usable if
    // reopening reads it again.
    GameData::SetGold(400);
    s.OpenShop();
    EXPECT_TRUE(UI_Shop::ShopInstance->wing->activeSelf());
    EXPECT_EQ(UI_Shop::ShopInstance->wingIndex, 3);
    EXPECT_EQ(wings.nameText->text, "Wing4");
    EXPECT_TRUE(s.WingBuy().buyBtn->interactable) << "the gold is read again";
}

}  // namespace
