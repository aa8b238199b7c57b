// The treasure box as the scenario driver reports it: the `box` state key and the
// `box` condition.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "tests/ads/AdsTestSupport.h"
#include "tests/app/driver/RegisteredLookup.h"
#include "tests/ui/BoxScene.h"

namespace {

using nlohmann::json;

class BoxStateKeysTest : public ads_test::AdsTest {
  protected:
    void SetUp() override {
        // The base fixture is set up before the launch and torn down before the prefs are unbound.
        AdsTest::SetUp();
        FreshLaunch();
    }
    void TearDown() override {
        AdsTest::TearDown();
        engine::PlayerPrefs::Bind(nullptr);
    }
};

TEST_F(BoxStateKeysTest, LeftOutWithoutABoxPanel) {
    // An unregistered name would also read as nullopt, but Key reports that as a failure, so this
    // proves the key is registered and left out.
    EXPECT_EQ(Key("box"), std::nullopt) << "no HUD";
    EXPECT_FALSE(Holds("box"));
    HudScene bare(HudScene::Options{.runners = 1});  // its BoxGO carries no BoxUI
    bare.Start();
    EXPECT_EQ(Key("box"), std::nullopt);
}

TEST_F(BoxStateKeysTest, KeyAndConditionFollowTheBox) {
    BoxScene s;
    s.Start();
    EXPECT_FALSE(Holds("box"));
    s.OpenBox();
    EXPECT_TRUE(Holds("box"));
    s.Click(*s.Card(1).gameObject());
    const std::optional<json> box = Key("box");
    ASSERT_TRUE(box);
    // Opening card 1 spent one key.
    EXPECT_EQ((*box)["keys_left"], 2);
    ASSERT_EQ((*box)["cards"].size(), static_cast<size_t>(BoxScene::kCards));
    for (int i = 0; i < BoxScene::kCards; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        // Card 1 is the one opened, and cards from index 3 on are locked: card 1 gives open true,
        // locked false; card 3 gives the reverse.
        const json expected = {{"gold", s.Card(i).GoldNum}, {"open", i == 1}, {"locked", i >= 3}};
        EXPECT_EQ((*box)["cards"][static_cast<size_t>(i)], expected);
    }
    s.Click(s.box->BoxCloseBtn);
    EXPECT_FALSE(Holds("box"));
}

}  // namespace
