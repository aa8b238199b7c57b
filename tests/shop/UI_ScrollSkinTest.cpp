// The two carousels: drag and tap centring, the glide, previews, labels and equipping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "shop/ShopPreview.h"
#include "shop/UI_ScrollSkin.h"
#include "shop/UI_ScrollWing.h"
#include "tests/shop/ShopScene.h"

namespace {

using UI_ScrollSkinTest = ShopTest;

// An index past the last child gives "", so a missing child shows up as a name mismatch instead of
// an invalid access.
std::string ChildName(const engine::Transform& node, int index) {
    return index < node.childCount() ? node.GetChild(index)->gameObject()->name() : "";
}

// The wing models sit on the back only where the race's loader hangs them.
void ExpectWornAsInTheRace(const engine::Transform& wing) {
    // Both values are relative to the wing's parent, so the check holds wherever the preview
    // itself stands.
    EXPECT_TRUE(Near(wing.localPosition(), RunnerLoadController::wingPos));
    EXPECT_LT(DegreesBetween(wing.localRotation(),
                             engine::QuaternionFromEuler(RunnerLoadController::wingRotate)),
              0.01f);
}

TEST_F(UI_ScrollSkinTest, ReleasingTheStripCentresTheNearestTile) {
    struct Case {
        const char* name;
        float dragPixels;
        int tile;
    };
    // Tiles are 210 apart, so the halfway point is 105: a drag of -105 stays on tile 0 and -106
    // goes on to tile 1. At -640 the nearest snap position is -630, tile 3. Drags beyond either
    // end come back to the first or the last tile.
    for (const Case& c : {Case{"HalfwayKeepsTheFirst", -105, 0}, Case{"JustPastHalfway", -106, 1},
                          Case{"NearTheFourth", -640, 3}, Case{"PastTheFirst", 400, 0},
                          Case{"PastTheLast", -3000, GameData::MaxSkinNum() - 1}}) {
        SCOPED_TRACE(c.name);
        ShopScene s;
        s.Start();
        s.OpenShop();
        s.Drag(*s.SkinTile(0).gameObject(), c.dragPixels);
        const std::string name = "Player" + std::to_string(c.tile);
        // Shown at once, before the strip has moved.
        EXPECT_EQ(s.Get<engine::Text>("Canvas/shopBg/skin/nameText")->text, name);
        EXPECT_EQ(UI_Shop::ShopInstance->skinIndex, c.tile);
        ASSERT_TRUE(s.Settle(s.SkinStrip())) << "the glide stops";
        const float target = -210.0f * static_cast<float>(c.tile);
        EXPECT_EQ(UI_ScrollSkin::SkinInstance->targetPos, target);
        // The glide may come to rest just short of the target, so the strip is compared within one
        // unit, while targetPos above is exact.
        EXPECT_LT(std::fabs(s.SkinStrip().localPosition().x - target), 1.0f);
        EXPECT_EQ(ChildName(s.SkinAnchor(), 0), name);
        EXPECT_EQ(s.SkinAnchor().childCount(), 1) << "the previous preview is gone";
    }
}

TEST_F(UI_ScrollSkinTest, AFrameLongerThanATenthOfASecondLandsOnTheTarget) {
    ShopScene s;
    s.Start();
    s.OpenShop();
    // 300 is about 1.43 tiles, so tile 1 at -210 is the nearest.
    s.DragAndHold(*s.SkinTile(0).gameObject(), -300);
    // The release is queued by hand because Release() would run a normal short frame. It is placed
    // at the tile's present centre, where the finger already is, so that it adds no movement of
    // its own. The single 0.15 s frame below then handles both the release and the whole glide,
    // which is why the position is compared exactly.
    engine::Input::QueueRelease(ShopScene::Centre(*s.SkinTile(0).gameObject()));
    s.world().Frame(0.15f, 0.15f);
    EXPECT_EQ(s.SkinStrip().localPosition().x, -210.0f);
}

TEST_F(UI_ScrollSkinTest, DraggingStopsTheGlide) {
    ShopScene s;
    s.Start();
    s.OpenShop();
    s.Drag(*s.SkinTile(0).gameObject(), -100);  // glides back towards tile 0
    s.Frames(2);
    // Without this the test could pass on a strip that had already come to rest, with no glide
    // left to interrupt.
    ASSERT_LT(s.SkinStrip().localPosition().x, -1.0f) << "still gliding";
    s.DragAndHold(*s.SkinTile(0).gameObject(), -50);
    // The finger stays still for the next five frames, so a glide that was still running would
    // pull the strip back towards 0 and change this value.
    const float held = s.SkinStrip().localPosition().x;
    ASSERT_LT(held, -1.0f);
    for (int frame = 0; frame < 5; ++frame) {
        s.Frames();
        EXPECT_EQ(s.SkinStrip().localPosition().x, held) << "only the finger moves it";
    }
    s.Release();
}

TEST_F(UI_ScrollSkinTest, CentringShowsTheSkinAndEquipsItOnlyWhenOwned) {
    struct Case {
        const char* name;
        int tile;
        int equipped;  // SkinIndex after the centring
    };
    // With "0#3" saved, centring skin 5 leaves skin 0 equipped, while centring skin 3 equips it.
    // The buy button check below relies on this: it is expected only where the equipped skin
    // differs from the centred one.
    for (const Case& c : {Case{"LockedSkin", 5, 0}, Case{"OwnedSkin", 3, 3}}) {
        SCOPED_TRACE(c.name);
        Saved("0#3", "", 0);
        ShopScene s;
        s.Start();
        s.OpenShop();
        UI_ScrollSkin& carousel = *UI_ScrollSkin::SkinInstance;
        // Two centrings within one frame (a tab and a tile tapped together) still leave
        // one preview.
        carousel.Init();
        carousel.FindPos(carousel.skinPos.at(c.tile));
        s.Frames();
        const std::string name = "Player" + std::to_string(c.tile);
        EXPECT_EQ(carousel.nameText->text, name);
        EXPECT_EQ(carousel.priceText->text, std::to_string(100 * c.tile));
        EXPECT_EQ(s.Shown(s.SkinBuy().buyBtn), c.equipped != c.tile) << "buy panel follows";
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kSkinIndexKey), c.equipped);
        // The preview: the skin's model, standing still at the anchor.
        ASSERT_EQ(s.SkinAnchor().childCount(), 1);
        engine::GameObject* preview = s.SkinAnchor().GetChild(0)->gameObject();
        EXPECT_EQ(preview->name(), name);
        EXPECT_EQ(UI_Shop::ShopInstance->skinPrefab.get(), preview);
        // The test runner models carry a position of (4, 5, 6), so zero here shows that the
        // preview was placed at the anchor and did not keep the model's own offset.
        EXPECT_EQ(preview->transform()->localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_FALSE(preview->GetComponent<PlayerController>()->IsEnabled());
        // Only the centred tile is highlighted.
        for (int tile = 0; tile < GameData::MaxSkinNum(); ++tile)
            EXPECT_EQ(s.SkinTile(tile).gameObject()->GetComponent<engine::Image>()->sprite,
                      carousel.sprites.at(tile == c.tile ? 1 : 0))
                << "tile " << tile;
    }
}

TEST_F(UI_ScrollSkinTest, AWingPreviewMovesOntoEachNewSkinPreview) {
    ShopScene s;
    s.Start();
    s.OpenShop();
    s.WingTab();
    // Held as a Ref so that the check after the skin change can tell whether the wing object still
    // exists.
    const engine::Ref<engine::GameObject> wing = UI_Shop::ShopInstance->wingPrefab;
    ASSERT_TRUE(wing);
    s.Click("Canvas/shopBg/label1");
    UI_ScrollSkin& carousel = *UI_ScrollSkin::SkinInstance;
    carousel.FindPos(carousel.skinPos.at(2));
    s.Frames();
    ASSERT_TRUE(wing) << "the wing outlives the old skin preview";
    // It must be the same object, moved across, and not a new copy of the wing.
    EXPECT_EQ(UI_Shop::ShopInstance->wingPrefab, wing);
    ASSERT_EQ(s.SkinAnchor().childCount(), 1);
    EXPECT_EQ(ChildName(s.SkinAnchor(), 0), "Player2");
    // skinPrefab is read again here because centring skin 2 replaced the preview, and the wing has
    // to hang on the new model's neck.
    EXPECT_EQ(wing->transform()->parent(),
              ShopPreview::Neck(UI_Shop::ShopInstance->skinPrefab.get()));
    ExpectWornAsInTheRace(*wing->transform());
}

TEST_F(UI_ScrollSkinTest, WingTilesHangTheirWingOnTheNeckAndEquipItWhenOwned) {
    // Only wing 3 is owned, so the wing centred when the tab opens must not be equipped, and the
    // one tapped later must be.
    Saved("0", "3", 0);
    ShopScene s;
    s.Start();
    s.OpenShop();
    s.WingTab();
    // This pointer is used to the end of the test, which works because the skin preview is not
    // replaced along the way.
    const engine::Transform* neck = ShopPreview::Neck(UI_Shop::ShopInstance->skinPrefab.get());
    ASSERT_NE(neck, nullptr);
    s.Frames();
    EXPECT_EQ(neck->childCount(), 4) << "the model's three bones and the first wing";
    EXPECT_EQ(ChildName(*neck, 3), "Wing1");
    EXPECT_EQ(GameData::WingIndex(), 0) << "wing 1 is not owned";

    s.Click(*s.WingTile(2).gameObject());
    ASSERT_TRUE(s.Settle(s.WingStrip()));
    EXPECT_LT(std::fabs(s.WingStrip().localPosition().x + 420.0f), 1.0f)
        << "the third snap position";
    // wingIndex holds the tile's position, 2, while the saved index on the next line is the
    // catalogue number, 3. Mixing the two up would equip the neighbouring wing.
    EXPECT_EQ(UI_Shop::ShopInstance->wingIndex, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kWingIndexKey), 3);
    EXPECT_EQ(UI_ScrollWing::WingInstance->nameText->text, "Wing3");
    EXPECT_EQ(UI_ScrollWing::WingInstance->priceText->text, "300");
    ASSERT_EQ(neck->childCount(), 4) << "the new wing replaced the old one";
    // The wing shares its parent with the model's own bones, so replacing it must take away only
    // the old wing and leave the three bones in their order.
    for (int bone = 0; bone < 3; ++bone)
        EXPECT_EQ(ChildName(*neck, bone), ShopAssets::kNeckBones[bone]);
    EXPECT_EQ(ChildName(*neck, 3), "Wing3");
    EXPECT_EQ(UI_Shop::ShopInstance->wingPrefab->name(), "Wing3");
    ExpectWornAsInTheRace(*neck->GetChild(3));
}

}  // namespace
