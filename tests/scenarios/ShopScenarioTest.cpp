// The shop and the next-day reward on the real scene, through the scenario driver: the
// catalogue's tiles on a fresh install, the three faces of the buy panel, a purchase and
// what it saves, purchases owned after a relaunch, and the next-day panel's saved time,
// countdown label and gift.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Clock.h"
#include "engine/services/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/RunnerLoadController.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/UI_Item.h"
#include "tests/scenarios/LiveRace.h"
#include "ui/UI_Tomorrow.h"

namespace {

constexpr const char* kClockNow = "2024-03-10 12:00:00";
// Frames for the strip's glide to settle on the tile it was sent to.
constexpr int kGlideFrames = 60;

// Past the first launch, so the game opens on the ready screen.
std::string ReadyWithGold(int gold) {
    return "prefs set FirstGame int 1\nprefs set Gold int " + std::to_string(gold) +
           "\nrestart\nuntil ready 30\n";
}

// Taps skin tile `index` of the open shop; tiles from 3 on lie off screen while the
// strip rests at tile 0, so the strip is first dragged to centre the tile before it.
std::string CentreSkin(int index) {
    std::string script;
    if (index >= 3)
        script += "drag RunnerLoadController.SkinScroll " +
                  std::to_string(-static_cast<int>(UI_Item::kSpacing) * (index - 1)) + "\nframes " +
                  std::to_string(kGlideFrames) + "\n";
    return script + "click RunnerLoadController.SkinScroll[" + std::to_string(index) +
           "]\nframes " + std::to_string(kGlideFrames) + "\n";
}

std::vector<const UI_Item*> Tiles(const engine::Transform* strip) {
    std::vector<const UI_Item*> tiles;
    if (!strip) return tiles;
    for (int i = 0; i < strip->childCount(); ++i)
        tiles.push_back(strip->GetChild(i)->gameObject()->GetComponent<UI_Item>());
    return tiles;
}

bool OwnedMarkOn(const UI_Item& tile) {
    const engine::Transform* node = tile.transform();
    return node->childCount() > 1 && node->GetChild(1)->gameObject()->activeSelf();
}

// Every tile of both strips is in catalogue order and is owned exactly when
// `owned(type, index)` says so. The owned marks are refreshed only when a carousel is
// set up (the shop's opening, a tab's showing), so they are checked only once both were.
template <class Owned>
void ExpectTilesOwned(const Owned& owned, bool marksRefreshed) {
    const RunnerLoadController& loader = *RunnerLoadController::Instance;
    struct Strip {
        const engine::Transform* node;
        int type;
        int firstIndex;
    };
    for (const Strip& strip : {Strip{loader.SkinScroll.get(), ItemInfo::kSkin, 0},
                               Strip{loader.WingScroll.get(), ItemInfo::kWing, 1}}) {
        const std::vector<const UI_Item*> tiles = Tiles(strip.node);
        for (size_t k = 0; k < tiles.size(); ++k) {
            SCOPED_TRACE("type " + std::to_string(strip.type) + " tile " + std::to_string(k));
            ASSERT_NE(tiles[k], nullptr);
            EXPECT_EQ(tiles[k]->Type, strip.type);
            EXPECT_EQ(tiles[k]->Index, strip.firstIndex + static_cast<int>(k));
            const bool expected = owned(strip.type, tiles[k]->Index);
            EXPECT_EQ(tiles[k]->IsPurchased, expected);
            if (marksRefreshed) {
                EXPECT_EQ(OwnedMarkOn(*tiles[k]), expected);
            }
        }
    }
}

TEST(ShopScenarioTest, AFreshInstallHasThirteenSkinsAndFiveWingsWithOnlySkinZeroOwned) {
    LiveRace race;
    ASSERT_TRUE(race.Run("frames 2"));
    ASSERT_NE(RunnerLoadController::Instance, nullptr);
    EXPECT_EQ(Tiles(RunnerLoadController::Instance->SkinScroll.get()).size(), 13u);
    EXPECT_EQ(Tiles(RunnerLoadController::Instance->WingScroll.get()).size(), 5u);
    ExpectTilesOwned([](int type, int index) { return type == ItemInfo::kSkin && index == 0; },
                     false);
}

TEST(ShopScenarioTest, TheBuyPanelShowsTheFaceOfTheCentredSkin) {
    struct Case {
        int gold;
        int skin;
        bool buyEnabled;
        std::optional<std::string> mark;
    };
    const Case cases[] = {
        {300, 3, true, std::nullopt},   // the gold just covers 100 × 3
        {299, 3, false, std::nullopt},  // one short
        {1000, 1, false, "Activity"},   // only the next-day reward gives skin 1
        {1000, 0, false, "Purchased"},  // owned from the first launch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gold " + std::to_string(c.gold) + ", skin " + std::to_string(c.skin));
        LiveRace race;
        ASSERT_TRUE(race.Run(ReadyWithGold(c.gold) + "click shopBtn\nuntil shop 10\n" +
                             CentreSkin(c.skin)));
        const nlohmann::json shop = race.State()["shop"];
        EXPECT_EQ(shop["skin"], c.skin);
        EXPECT_EQ(shop["name"], "Player" + std::to_string(c.skin));
        EXPECT_EQ(shop["price"], std::to_string(SkinWingCatalogue::kPriceStep * c.skin));
        EXPECT_EQ(shop["buy_enabled"], c.buyEnabled);
        EXPECT_EQ(shop["mark"], c.mark ? nlohmann::json(*c.mark) : nlohmann::json());
    }
}

// Where the carousel asks for it: the centred tile stands in the middle of the strip's
// view, the first tile from the shop's opening on (with nothing to its left).
TEST(ShopScenarioTest, TheCentredTileStandsInTheMiddleOfItsView) {
    for (const int skin : {0, 4}) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        LiveRace race;
        ASSERT_TRUE(race.Run(ReadyWithGold(0) + "click shopBtn\nuntil shop 10\n" +
                             (skin ? CentreSkin(skin) : std::string())));
        const engine::Transform* strip = RunnerLoadController::Instance->SkinScroll.get();
        ASSERT_NE(strip, nullptr);
        ASSERT_GT(strip->childCount(), skin);
        const engine::Vector2 view = engine::Canvas::ScreenRect(*strip->parent()).center();
        const engine::Vector2 tile = engine::Canvas::ScreenRect(*strip->GetChild(skin)).center();
        // The glide may rest up to one unit short of its snap position.
        EXPECT_NEAR(tile.x, view.x, engine::Canvas::ScaleFactor());
        EXPECT_NEAR(tile.y, view.y, 0.5f);
        EXPECT_EQ(race.State()["shop"]["skin"], skin);
    }
}

TEST(ShopScenarioTest, BuyingASkinSpendsItsPriceMarksItAndEquipsIt) {
    LiveRace race;
    ASSERT_TRUE(race.Run(ReadyWithGold(300) + "click shopBtn\nuntil shop 10\n" + CentreSkin(3) +
                         "click buyBtn\nframes 5"));
    const nlohmann::json state = race.State();
    EXPECT_EQ(state["prefs"]["Gold"], 0);
    EXPECT_EQ(state["prefs"]["AllUnlockSkin"], "0#3");
    EXPECT_EQ(state["prefs"]["SkinIndex"], 3);
    EXPECT_EQ(state["shop"]["mark"], "Purchased");
    EXPECT_EQ(state["shop"]["buy_enabled"], false);
}

TEST(ShopScenarioTest, TheRunnerPutOnByTheShopCarriesTheNameLabelIntoTheRace) {
    LiveRace race;
    ASSERT_TRUE(race.Run(ReadyWithGold(300) + "click shopBtn\nuntil shop 10\n" + CentreSkin(3) +
                         "click buyBtn\nframes 5\nclick closeBtn\nframes 5\nclick StartBtn\n"
                         "frames 30"));
    const PlayerController* runner = LiveRace::Player();
    ASSERT_NE(runner, nullptr);
    ASSERT_EQ(race.State()["prefs"]["SkinIndex"], 3);
    ASSERT_NE(runner->NameLabel.get(), nullptr);
    EXPECT_TRUE(runner->isShowName);
    EXPECT_EQ(runner->NameLabel->text, runner->MyselfName);
    EXPECT_EQ(runner->NameLabel->color.a, 1.0f);
}

TEST(ShopScenarioTest, ASkinAndAWingBoughtAreOwnedAfterARelaunch) {
    constexpr int kSkin = 4;
    constexpr int kWing = 2;  // the wing strip starts at wing 1
    LiveRace race;
    ASSERT_TRUE(race.Run(ReadyWithGold(SkinWingCatalogue::kPriceStep * (kSkin + kWing)) +
                         "click shopBtn\nuntil shop 10\n" + CentreSkin(kSkin) +
                         "click buyBtn\nframes 5\nclick label2\nframes 5\n"
                         "click RunnerLoadController.WingScroll[" +
                         std::to_string(kWing - 1) + "]\nframes " + std::to_string(kGlideFrames) +
                         "\nclick buyBtn\nframes 5\nclick closeBtn\nframes 5"));
    const nlohmann::json bought = race.State()["prefs"];
    EXPECT_EQ(bought["Gold"], 0);
    EXPECT_EQ(bought["AllUnlockSkin"], "0#" + std::to_string(kSkin));
    EXPECT_EQ(bought["AllUnlockWing"], std::to_string(kWing));

    ASSERT_TRUE(
        race.Run("restart\nuntil ready 30\nclick shopBtn\nuntil shop 10\nclick label2\nframes 5"));
    ExpectTilesOwned(
        [](int type, int index) {
            return type == ItemInfo::kSkin ? index == 0 || index == kSkin : index == kWing;
        },
        true);
}

// Opens the next-day panel with the clock at kClockNow and lets its countdown run once.
std::string OpenNextDayPanel() {
    return std::string("clock set \"") + kClockNow +
           "\"\nclick tomorrowBtn\nuntil tomorrow 5\nframes 1\n";
}

engine::DateTime ClockNow() {
    return *engine::DateTime::Parse(kClockNow);
}

TEST(ShopScenarioTest, TheNextDayGiftComesTwentyFourHoursAfterTheFirstOpeningAndOnlyOnce) {
    LiveRace race;
    ASSERT_TRUE(race.Run(ReadyWithGold(0) + OpenNextDayPanel()));
    ASSERT_EQ(engine::Clock::Now().ToString(), kClockNow)
        << "the panel opened within the clock's second";
    const nlohmann::json opened = race.State();
    EXPECT_EQ(opened["prefs"]["TomorrowRewardTime"],
              ClockNow().AddHours(UI_Tomorrow::kRewardHours).ToString());
    // 24 h on the clocks, just under that truly left.
    EXPECT_EQ(opened["tomorrow_text"], "23 hours 59 minute");

    const engine::Transform* strip = RunnerLoadController::Instance->SkinScroll.get();
    ASSERT_GT(strip->childCount(), UI_Tomorrow::kGiftPosition);
    const int gift =
        strip->GetChild(UI_Tomorrow::kGiftPosition)->gameObject()->GetComponent<UI_Item>()->Index;
    const std::string withGift = "0#" + std::to_string(gift);

    ASSERT_TRUE(race.Run("click receiveBtn\nframes 2"));
    EXPECT_EQ(race.State()["prefs"]["AllUnlockSkin"], nullptr)
        << "a tap before the time gives nothing";

    // The first frame past the time still formats the countdown; the next reads "Receive".
    ASSERT_TRUE(race.Run("clock advance 25\nframes 2"));
    EXPECT_EQ(race.State()["tomorrow_text"], "Receive");

    ASSERT_TRUE(race.Run("click receiveBtn\nframes 2"));
    const nlohmann::json received = race.State();
    EXPECT_EQ(received["prefs"]["AllUnlockSkin"], withGift);
    EXPECT_EQ(received["tomorrow_text"], "Received");
    EXPECT_TRUE(SkinWingCatalogue::IsOwned(ItemInfo::kSkin, gift));
    EXPECT_TRUE(strip->GetChild(UI_Tomorrow::kGiftPosition)
                    ->gameObject()
                    ->GetComponent<UI_Item>()
                    ->IsPurchased);

    // A later run, long past the time, shows the gift as received and adds nothing.
    ASSERT_TRUE(race.Run("restart\nuntil ready 30\n" + OpenNextDayPanel() + "frames 2"));
    const nlohmann::json later = race.State();
    EXPECT_EQ(later["prefs"]["AllUnlockSkin"], withGift);
    EXPECT_EQ(later["tomorrow_text"], "Received");
}

// The label shows the time left less one second (the clock counts whole seconds, so
// that much less is truly left), floored to minutes, with whole days dropped.
TEST(ShopScenarioTest, TheCountdownLabelFloorsTheTimeTrulyLeft) {
    struct Case {
        int64_t secondsAhead;
        const char* label;
    };
    constexpr int64_t kHour = 3600;
    const Case cases[] = {
        {30 * kHour, "5 hours 59 minute"},       // 29:59:59 truly left
        {30 * kHour + 1, "6 hours 0 minute"},    // 30:00:00
        {30 * kHour + 30, "6 hours 0 minute"},   // 30:00:29
        {48 * kHour + 300, "0 hours 4 minute"},  // 48:04:59, two whole days dropped
        {60, "0 hours 0 minute"},                // 0:00:59
    };
    for (const Case& c : cases) {
        const std::string saved = ClockNow().AddSeconds(c.secondsAhead).ToString();
        SCOPED_TRACE("saved " + saved);
        LiveRace race;
        ASSERT_TRUE(race.Run("prefs set TomorrowRewardTime text " + saved + "\n" +
                             ReadyWithGold(0) + OpenNextDayPanel()));
        ASSERT_EQ(engine::Clock::Now().ToString(), kClockNow)
            << "the panel opened within the clock's second";
        const nlohmann::json state = race.State();
        EXPECT_EQ(state["tomorrow_text"], c.label);
        EXPECT_EQ(state["prefs"]["TomorrowRewardTime"], saved) << "a saved time is never moved";
    }
}

}  // namespace
