// The treasure box as the scenario driver reports it: the `box` state key and the
// `box` condition.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/DriverConditions.h"
#include "app/StateReport.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/ui/BoxScene.h"

namespace {

using nlohmann::json;

// Returns nothing in two cases: the contributor is not registered, which also fails the test, or
// it is registered and has no box to report. Only the second is a result the tests expect.
std::optional<json> BoxKey() {
    const auto* contributor = StateReport::Find("box");
    if (!contributor) {
        ADD_FAILURE() << "box is not registered";
        return std::nullopt;
    }
    return (*contributor)();
}

// A missing condition reads as false but is recorded as a failure, so EXPECT_FALSE(BoxShown())
// cannot pass unnoticed on an unregistered name.
bool BoxShown() {
    const auto* check = DriverConditions::Find("box");
    if (!check) {
        ADD_FAILURE() << "box is not registered";
        return false;
    }
    return (*check)();
}

class BoxStateKeysTest : public ads_test::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        FreshLaunch();
    }
    void TearDown() override {
        AdsTest::TearDown();
        // Unbinds the preferences store after the base teardown, so the next test does not inherit
        // it.
        engine::PlayerPrefs::Bind(nullptr);
    }
};

TEST_F(BoxStateKeysTest, LeftOutWithoutABoxPanel) {
    EXPECT_EQ(BoxKey(), std::nullopt) << "no HUD";
    EXPECT_FALSE(BoxShown());
    HudScene bare(HudScene::Options{.runners = 1});  // its BoxGO carries no BoxUI
    bare.Start();
    EXPECT_EQ(BoxKey(), std::nullopt);
}

TEST_F(BoxStateKeysTest, KeyAndConditionFollowTheBox) {
    BoxScene s;
    s.Start();
    EXPECT_FALSE(BoxShown());
    s.OpenBox();
    EXPECT_TRUE(BoxShown());
    s.Click(*s.Card(1).gameObject());
    const std::optional<json> box = BoxKey();
    // Stops here when there is no key, because the lines below dereference the optional.
    ASSERT_TRUE(box);
    EXPECT_EQ((*box)["keys_left"], 2);
    ASSERT_EQ((*box)["cards"].size(), static_cast<size_t>(BoxScene::kCards));
    for (int i = 0; i < BoxScene::kCards; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        // Only card 1 was clicked, so it alone is open. Cards 0 and 2 are closed but not locked,
        // and cards from 3 on are locked.
        const json expected = {{"gold", s.Card(i).GoldNum}, {"open", i == 1}, {"locked", i >= 3}};
        EXPECT_EQ((*box)["cards"][static_cast<size_t>(i)], expected);
    }
    s.Click(s.box->BoxCloseBtn);
    EXPECT_FALSE(BoxShown());
}

}  // namespace
