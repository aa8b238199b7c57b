/*
 * Covers the two buttons of the ready screen, which open the shop and the next-day panel, and the
 * pulsing of Hand while game time stands still. The first test works through clicks in a
 * ShopScene, the second steps a bare World with chosen real times.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/shop/ShopScene.h"
#include "ui/Hand.h"
#include "ui/UI_Ready.h"

namespace {

using UI_ReadyTest = ShopTest;

TEST_F(UI_ReadyTest, ButtonsOpenTheShopCentredOnTheFirstSkinAndTheNextDayPanel) {
    ShopScene s;
    s.Start();
    EXPECT_EQ(UI_Shop::ShopInstance, nullptr) << "created on its first showing";
    s.OpenShop();
    ASSERT_NE(UI_Shop::ShopInstance, nullptr);
    EXPECT_TRUE(s.Shown(UI_Shop::ShopInstance->gameObject()));
    EXPECT_EQ(UI_Shop::ShopInstance->skinIndex, 0);
    EXPECT_EQ(s.Get<engine::Text>("Canvas/shopBg/skin/nameText")->text, "Player0");
    EXPECT_EQ(s.SkinAnchor().childCount(), 1);

    s.Click(*UI_Shop::ShopInstance->closeBtn->gameObject());
    s.Click("Canvas/UI_Rank/ReadyGame/tomorrowBtn");
    EXPECT_TRUE(s.Shown(s.Object("Canvas/tomorrowBg")));
}

TEST(HandTest, PulsesOnRealTimeWhileTheGameIsPaused) {
    engine::World world;
    auto* hand = world.CreateGameObject("Head")->AddComponent<Hand>();
    // The time scale is global, so the test sets it back to 1 at its end; the expectations between
    // do not abort, so that line is reached.
    engine::Time::SetTimeScale(0);
    struct Step {
        float realSeconds;  // real time that passes in the frame
        float scale;        // afterwards, at rate 0.5 between 0.8 and 1.2
    };
    // Real time after each frame: 0.5, 1.0, 1.5, 2.5.
    for (const Step& step :
         {Step{0.5f, 1.2f}, Step{0.5f, 1.0f}, Step{0.5f, 0.8f}, Step{1.0f, 1.2f}}) {
        // Game time and real time are passed separately. After the first frame t is 0.5, so the
        // sine of 2π × 0.5 × 0.5 is 1 and the scale is 1.2.
        world.Frame(1.0f / 60.0f, step.realSeconds);
        const engine::Vector3 scale = hand->transform()->localScale();
        EXPECT_NEAR(scale.x, step.scale, 1e-5f);
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
    }
    engine::Time::SetTimeScale(1);
}

}  // namespace
