// Adverts on the real scene, through the scenario driver: the rewarded video of the
// normal results and what happens when none is ready, the ads drawn over the game and
// the taps they take, the treasure box after a won
// fifth level with its key videos, and which race ends offer an interstitial.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdKind.h"
#include "sdk/AdScreen.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedNetwork.h"
#include "tests/scenarios/LiveRace.h"

namespace {

constexpr int kRaceGold = 50;  // what a finished normal race is worth, any place
// Not zero, so that a payment which replaced the saved gold instead of adding to it would show: a
// doubled race must end at 20 + 2 * 50 = 120, not 100.
constexpr int kSavedGold = 20;
constexpr int kDealtKeys = 3;  // keys at each deal, and per key video
constexpr int kMaxKeys = 9;
constexpr int kAdSeconds = 3;  // longer than a shown ad stays and its close report
// The names come from the ad screen itself, so widget lookups and the expected error texts follow
// it if a name changes.
constexpr const char* kCover = sdk::AdScreen::kCoverName;
constexpr const char* kBanner = sdk::AdScreen::kBannerName;
constexpr const char* kClose = sdk::AdScreen::kCloseName;

// The simulated network is process-wide and outlives a relaunch: each race starts from
// the settings asset and leaves it as it found it.
struct FreshNetwork {
    FreshNetwork() { sdk::SimulatedNetwork::Reset(); }
    ~FreshNetwork() { sdk::SimulatedNetwork::Reset(); }
};

// The order of the bases matters. FreshNetwork is constructed before LiveRace and destroyed after
// it, so the network is reset before the race can load an ad and again once the race is gone.
class AdsRace : private FreshNetwork, public LiveRace {};

// The restart comes last so that the game launches with the saved values in place. The text is
// four lines long and ends in a newline, so callers append their own commands directly.
std::string Fixture(int level, int gold) {
    return "prefs set Level int " + std::to_string(level) +
           "\nprefs set FirstGame int 1\nprefs set Gold int " + std::to_string(gold) +
           "\nrestart\n";
}

// An empty or null list has nothing to iterate and gives false.
bool Contains(const nlohmann::json& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry == name) return true;
    return false;
}

// Log lines of a state that contain every one of `parts`.
int CountLines(const nlohmann::json& state, std::initializer_list<std::string_view> parts) {
    // A line counts once, whatever the order of the parts in it. Reading a state also drops the
    // lines gathered so far, so a count covers what was logged since the previous State() call.
    int count = 0;
    for (const auto& entry : state["log"]) {
        const std::string line = entry.get<std::string>();
        bool all = true;
        for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
        count += all ? 1 : 0;
    }
    return count;
}

bool PlayerWon(const nlohmann::json& results) {
    // The empty check has to come first: a race without a ranking has no element 0 to index. The
    // first entry is the winner, matched by name.
    return !results["ranking"].empty() &&
           results["ranking"][0]["name"] == LiveRace::Player()->MyselfName;
}

TEST(AdsAndBoxScenarioTest, SurfVideoPaysTheRaceGoldDoubledOnceWhenItCloses) {
    // Both strategies expect the same amounts, since the gold of a normal race does not depend on
    // the place.
    for (const std::string strategy : {"never", "perfect"}) {
        SCOPED_TRACE("bot " + strategy);
        AdsRace race;
        // Level 2: no interstitial, and no box after a win.
        ASSERT_TRUE(race.Run(Fixture(2, kSavedGold) + "bot " + strategy +
                             "\nclick StartBtn\nuntil results 120"));
        const nlohmann::json results = race.State();
        EXPECT_EQ(results["prefs"]["Gold"], kSavedGold) << "a normal race pays at collection";
        EXPECT_GT(results["ads"]["rewarded_ready"], 0);

        ASSERT_TRUE(race.Run("click SurfBtn"));
        const nlohmann::json watching = race.State();
        EXPECT_EQ(watching["ads"]["on_screen"], "rewarded");
        EXPECT_EQ(watching["prefs"]["Gold"], kSavedGold) << "paid at the close, not the show";

        // The wait outlasts the video, so the reward arrives within it. The script then waits for
        // the menu before the panels are read.
        ASSERT_TRUE(race.Run("wait " + std::to_string(kAdSeconds) + "\nuntil ready 30\nframes 60"));
        const nlohmann::json after = race.State();
        EXPECT_TRUE(after["ads"]["on_screen"].is_null());
        // 20 saved + 2 * 50 = 120. Had the plain race gold been paid on top of the double, this
        // would read 170.
        EXPECT_EQ(after["prefs"]["Gold"], kSavedGold + 2 * kRaceGold);
        EXPECT_TRUE(Contains(after["panels"], "ReadyGame"));
        EXPECT_FALSE(Contains(after["panels"], "BoxGO"));
    }
}

TEST(AdsAndBoxScenarioTest, WithoutFillSurfShowsTheMessageReloadsAndCollectStillPays) {
    for (const std::string strategy : {"never", "perfect"}) {
        SCOPED_TRACE("bot " + strategy);
        AdsRace race;
        // Fill is turned off before the fixture's restart, so that the loads made at launch are
        // already refused. Turned off later, slots filled at launch could still offer a video.
        ASSERT_TRUE(race.Run("ads fill off\n" + Fixture(2, kSavedGold) + "bot " + strategy +
                             "\nclick StartBtn\nuntil results 120"));
        const nlohmann::json results = race.State();  // also clears the start's load lines
        EXPECT_EQ(results["ads"]["rewarded_ready"], 0);

        ASSERT_TRUE(race.Run("click SurfBtn"));
        const nlohmann::json refused = race.State();
        EXPECT_TRUE(Contains(refused["panels"], "MessageInfo"));
        EXPECT_TRUE(refused["ads"]["on_screen"].is_null());
        EXPECT_TRUE(Contains(refused["panels"], "NormalJiesuan")) << "the player stays on results";

        // Six fresh rewarded slots ask the network again, and each is refused.
        ASSERT_TRUE(race.Run("wait 1"));
        const nlohmann::json reloaded = race.State();
        // Both parts must be in the same line, so failures of other ad kinds are not counted. The
        // reading of the refused state above emptied the log, which leaves only the reloads.
        EXPECT_EQ(CountLines(reloaded, {"FaceBook RV ", "广告加载失败"}), 6);
        EXPECT_EQ(reloaded["ads"]["rewarded_ready"], 0);
        EXPECT_EQ(reloaded["prefs"]["Gold"], kSavedGold);

        ASSERT_TRUE(race.Run("click ReceiveBtn\nuntil ready 30\nframes 60"));
        const nlohmann::json after = race.State();
        // 20 + 50 = 70: the refused video neither doubles the gold nor uses up the plain
        // collection.
        EXPECT_EQ(after["prefs"]["Gold"], kSavedGold + kRaceGold);
        EXPECT_TRUE(Contains(after["panels"], "ReadyGame"));
    }
}

// Keys left and which cards a key reaches, against `keys` granted and the first
// `opened` cards opened.
void ExpectKeys(const nlohmann::json& box, int keys, int opened) {
    // Assumes cards were opened in order from card 0. With 3 keys and 1 opened, 2 keys are left,
    // card 0 is open, cards 0 to 2 are unlocked and cards 3 to 8 are locked. An opened card stays
    // unlocked, because the lock depends on keys granted and not on keys left.
    EXPECT_EQ(box["keys_left"], keys - opened);
    for (size_t i = 0; i < box["cards"].size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const nlohmann::json& card = box["cards"][i];
        EXPECT_EQ(card["locked"], static_cast<int>(i) >= keys);
        EXPECT_EQ(card["open"], static_cast<int>(i) < opened);
    }
}

TEST(AdsAndBoxScenarioTest, WonFifthLevelDealsABoxWhoseKeyVideosAddThreeKeysUpToNine) {
    AdsRace race;
    ASSERT_TRUE(race.Run(Fixture(5, 0) + "bot perfect\nclick StartBtn\nuntil results 120"));
    // Fatal, because without a win the wait for the box below could not succeed.
    ASSERT_TRUE(PlayerWon(race.State())) << "the box follows only a win";

    ASSERT_TRUE(race.Run("click ReceiveBtn\nuntil box 10"));
    nlohmann::json state = race.State();
    // The expected balance from here on: each card that pays is added to it, and each state is
    // compared with the running total.
    int gold = kRaceGold;
    EXPECT_EQ(state["prefs"]["Gold"], gold);
    // A copy, since state is overwritten by later readings. It stays the reference for what each
    // card is worth and shows whether a key video deals again.
    const nlohmann::json dealt = state["box"];
    // Fatal, because cards up to index 8 are read from this deal further down.
    ASSERT_EQ(dealt["cards"].size(), static_cast<size_t>(kMaxKeys));
    ExpectKeys(dealt, kDealtKeys, 0);
    for (const auto& card : dealt["cards"]) {
        const int amount = card["gold"];
        EXPECT_TRUE(amount >= 5 && amount <= 50 && amount % 5 == 0) << amount;
    }

    for (int i = 0; i < kDealtKeys; ++i) {
        SCOPED_TRACE("opening card " + std::to_string(i));
        // Each opening spends one key and pays at once, so gold and keys are checked after every
        // click instead of once at the end.
        ASSERT_TRUE(race.Run("click BoxUI.allBoxItem[" + std::to_string(i) + "]"));
        state = race.State();
        gold += dealt["cards"][i]["gold"].get<int>();
        EXPECT_EQ(state["prefs"]["Gold"], gold);
        ExpectKeys(state["box"], kDealtKeys, i + 1);
    }
    ASSERT_TRUE(race.Run("click BoxUI.allBoxItem[0]"));
    state = race.State();
    EXPECT_EQ(state["prefs"]["Gold"], gold) << "an opened card pays once";
    // The repeated click must not take the count below zero either.
    EXPECT_EQ(state["box"]["keys_left"], 0);

    // A key video adds keys only: no race gold again, no fresh deal.
    for (int videos = 1; videos * kDealtKeys + kDealtKeys <= kMaxKeys; ++videos) {
        // Two videos fit: the first brings 3 keys to 6 and the second 6 to 9. A third would make
        // 12, above the maximum, so the loop stops there.
        SCOPED_TRACE("key video " + std::to_string(videos));
        ASSERT_TRUE(race.Run("click BoxGetKeyBtn"));
        EXPECT_EQ(race.State()["ads"]["on_screen"], "rewarded");
        ASSERT_TRUE(race.Run("wait " + std::to_string(kAdSeconds)));
        state = race.State();
        EXPECT_TRUE(state["ads"]["on_screen"].is_null());
        EXPECT_EQ(state["prefs"]["Gold"], gold);
        EXPECT_TRUE(Contains(state["panels"], "BoxGO"));
        // The opened count stays at 3 while the keys grow, so after the first video cards 3 to 5
        // unlock and 3 keys are left.
        ExpectKeys(state["box"], kDealtKeys + videos * kDealtKeys, kDealtKeys);
        for (size_t i = 0; i < dealt["cards"].size(); ++i)
            EXPECT_EQ(state["box"]["cards"][i]["gold"], dealt["cards"][i]["gold"]) << "card " << i;
    }

    // At nine keys the button asks for nothing, though a video is ready.
    EXPECT_GT(state["ads"]["rewarded_ready"], 0);
    // The frames give an advert or a message time to appear, so that the checks below do not pass
    // merely because they looked too early.
    ASSERT_TRUE(race.Run("click BoxGetKeyBtn\nframes 30"));
    state = race.State();
    EXPECT_TRUE(state["ads"]["on_screen"].is_null());
    EXPECT_FALSE(Contains(state["panels"], "MessageInfo"));
    ExpectKeys(state["box"], kMaxKeys, kDealtKeys);

    // Index 8 is the ninth card, locked until all nine keys are granted.
    ASSERT_TRUE(race.Run("click BoxUI.allBoxItem[8]"));
    state = race.State();
    gold += dealt["cards"][8]["gold"].get<int>();
    EXPECT_EQ(state["prefs"]["Gold"], gold) << "the last card is reached by the ninth key";
    // 9 - 3 - 1 = 5. ExpectKeys does not fit here, as cards 3 to 7 were skipped and the open cards
    // are no longer the first ones.
    EXPECT_EQ(state["box"]["keys_left"], kMaxKeys - kDealtKeys - 1);

    ASSERT_TRUE(race.Run("click BoxCloseBtn\nuntil ready 30\nframes 60"));
    state = race.State();
    EXPECT_TRUE(Contains(state["panels"], "ReadyGame"));
    EXPECT_FALSE(Contains(state["panels"], "BoxGO"));
    EXPECT_EQ(state["prefs"]["Gold"], gold) << "closing pays nothing";
}

TEST(AdsAndBoxScenarioTest, InterstitialIsOfferedAfterGoldRacesAndNormalRacesOnAdvertLevels) {
    // Gold levels are 3, 8, …; normal races offer one on levels 1, 6, 11, ….
    const struct {
        int level;
        const char* strategy;
        bool offered;
    } cases[] = {
        {1, "never", true},  {2, "perfect", false}, {3, "perfect", true}, {6, "perfect", true},
        {7, "never", false}, {8, "perfect", true},  {11, "never", true},
    };
    // Levels 2 and 7 are the negative cases: they leave 2 when divided by 5, where advert levels
    // leave 1 and gold levels 3. Both a winning and a losing strategy appear among the offered
    // cases, so the offer is not tied to one of them.
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", bot " + c.strategy);
        AdsRace race;
        ASSERT_TRUE(
            race.Run(Fixture(c.level, kSavedGold) + "bot " + c.strategy + "\nclick StartBtn"));
        race.State();  // drops the lines of the launch
        bool interstitialOnScreen = false;
        ASSERT_TRUE(race.Watch(120 * 60, [&] {
            // The flag is kept once set. An interstitial could open and close before the results
            // are reached, and a single look at the end would miss it.
            interstitialOnScreen = interstitialOnScreen ||
                                   sdk::SdkState::FullScreenKind() == sdk::AdKind::Interstitial;
            return LiveRace::Holds("results");
        }));
        const nlohmann::json results = race.State();
        // The question whether an interstitial can play may be logged more than once, so only its
        // presence is compared. The line for the one being played must appear exactly once.
        EXPECT_EQ(CountLines(results, {"插屏广告是否可以播放"}) > 0, c.offered);
        EXPECT_EQ(CountLines(results, {"当前播放的插屏是第"}), c.offered ? 1 : 0);
        EXPECT_EQ(interstitialOnScreen, c.offered);
    }
}

// While a full-screen ad is up the driver cannot reach the results beneath it: the
// collect button is covered, so a race pays once, by the video, what the results
// showed, and goes on once.
TEST(AdsAndBoxScenarioTest, ARewardedVideoCoversTheResultsAndTheRacePaysOnce) {
    for (const int level : {4, 2}) {  // level 2's win makes the next level a gold one
        SCOPED_TRACE("level " + std::to_string(level));
        AdsRace race;
        ASSERT_TRUE(race.Run(Fixture(level, 0) + "bot perfect\nclick StartBtn\nuntil results 120"));
        ASSERT_EQ(race.State()["prefs"]["Gold"], 0);

        ASSERT_TRUE(race.Run("click SurfBtn\nwait 1.92"));
        EXPECT_EQ(race.State()["prefs"]["Gold"], 0);
        // Error runs a command that is expected to fail and returns its message, which must name
        // the widget on top and not just report a failed click.
        const std::string error = race.Error("click ReceiveBtn");
        EXPECT_NE(error.find("widget ReceiveBtn is covered by " + std::string(kCover)),
                  std::string::npos)
            << error;
        const nlohmann::json refused = race.State();
        EXPECT_EQ(refused["prefs"]["Gold"], 0);
        EXPECT_EQ(refused["ads"]["on_screen"], "rewarded");

        // Nothing presses the close button here: the video ends by itself and the game goes on to
        // the menu.
        ASSERT_TRUE(race.Run("until ready 30\nframes 60"));
        const nlohmann::json after = race.State();
        // 100 for the doubled race. A collect click that had got through would have added another
        // 50.
        EXPECT_EQ(after["prefs"]["Gold"], 2 * kRaceGold);
        EXPECT_TRUE(Contains(after["panels"], "ReadyGame"));
    }
}

TEST(AdsAndBoxScenarioTest, TheNextRaceStartsAfterTheVideoAndRunsOnItsOwn) {
    AdsRace race;
    ASSERT_TRUE(race.Run(Fixture(4, 0) + "bot perfect\nclick StartBtn\nuntil results 120\n"
                                         "click SurfBtn"));
    EXPECT_NE(race.Error("click ReceiveBtn"), "");
    // The start button belongs to the menu, so the script waits for it to be ready. The 120 frames
    // after the start leave time for a leftover step of the last results to disturb the new race.
    ASSERT_TRUE(race.Run("until ready 30\nclick StartBtn\nuntil racing 30\nframes 120"));
    const nlohmann::json racing = race.State();
    EXPECT_EQ(racing["GameStart"], true);
    EXPECT_FALSE(Contains(racing["panels"], "ReadyGame"));
    EXPECT_TRUE(Contains(racing["panels"], "InGame"));
    // Still the 100 paid by the video: the refused click pays nothing later, and neither does
    // starting the next race.
    EXPECT_EQ(racing["prefs"]["Gold"], 2 * kRaceGold);
}

// Ad objects, by name, while shown.
bool AdWidgetShown(const char* name) {
    const engine::World* world = engine::World::Current();
    // Several objects may share a name, so the search goes on past hidden or destroyed ones until
    // it finds one on screen.
    for (const auto& object : world->objects())
        if (object->name() == name && !object->destroyed() && LiveRace::Shown(object.get()))
            return true;
    return false;
}

TEST(AdsAndBoxScenarioTest, AFullScreenAdTakesEveryTapUntilItsCloseButtonClosesIt) {
    AdsRace race;
    ASSERT_TRUE(race.Run(Fixture(4, 0) + "bot perfect\nclick StartBtn\nuntil results 120"));
    EXPECT_TRUE(AdWidgetShown(kBanner)) << "the banner strip is up from the launch";
    EXPECT_FALSE(AdWidgetShown(kCover));
    // Taken while the results are still uncovered. The tap below goes by screen position, where a
    // click goes by widget name and is refused by the driver when covered.
    const engine::Vector2 receive =
        engine::Canvas::ScreenRect(*RunnerUIController::Instance->ReceiveBtn->transform()).center();

    ASSERT_TRUE(race.Run("click SurfBtn"));
    EXPECT_TRUE(AdWidgetShown(kCover));
    EXPECT_FALSE(AdWidgetShown(kClose)) << "no way out before the close time";
    EXPECT_NE(race.Error("click AdCloseBtn"), "");
    // A tap where the collect button lies reaches the ad, not the button.
    ASSERT_TRUE(race.Run("tap " + std::to_string(receive.x) + " " + std::to_string(receive.y)));
    EXPECT_EQ(race.State()["prefs"]["Gold"], 0);

    ASSERT_TRUE(race.Run("wait 1.5"));
    const nlohmann::json closable = race.State();
    EXPECT_TRUE(Contains(closable["panels"], "NormalJiesuan")) << "the results wait beneath";
    EXPECT_EQ(closable["ads"]["on_screen"], "rewarded");
    // Two frames let the close be reported and the reward be paid before the state is read.
    ASSERT_TRUE(race.Run("click AdCloseBtn\nframes 2"));
    const nlohmann::json closed = race.State();
    EXPECT_TRUE(closed["ads"]["on_screen"].is_null()) << "closed before its show time ran out";
    EXPECT_FALSE(AdWidgetShown(kCover));
    EXPECT_EQ(closed["prefs"]["Gold"], 2 * kRaceGold);
    // Longer than the video would have stayed if left alone, so a second report from its own
    // timing would have paid by now.
    ASSERT_TRUE(race.Run("wait 3"));
    EXPECT_EQ(race.State()["prefs"]["Gold"], 2 * kRaceGold) << "one close, one reward";
}

TEST(AdsAndBoxScenarioTest, ACoveredClickEndsTheScriptWithAnErrorLine) {
    // The process id keeps test processes running at the same time apart, and the directory is
    // emptied first in case an earlier process had the same id.
    const auto dir =
        std::filesystem::temp_directory_path() / ("covered-click-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game opens it.
    std::ofstream(dir / "script.txt")
        << Fixture(4, 0) << "bot perfect\nclick StartBtn\nuntil results 120\nclick SurfBtn\n"
        << "click ReceiveBtn\nstate\n";
    // The paths are quoted so that spaces in them do not split the arguments. The two output
    // streams go to separate files, since the error line and the state output are checked apart.
    const std::string command =
        std::string("'") + SPRINT_GAME_BINARY + "' --headless --seed 1 --data-dir '" +
        (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' > '" +
        (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    std::ifstream err(dir / "err.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    std::ifstream out(dir / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    // Both files have been read by now. Removing the directory before the first fatal check means
    // a failure leaves nothing behind.
    std::filesystem::remove_all(dir);
    // The value from system is a wait status, so the exit code is meaningful only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "sprint-hurdles: script line 9: widget ReceiveBtn is covered by " +
                            std::string(kCover));
    // The script's last command, state, would have printed a line if it had been reached.
    EXPECT_EQ(printed, "") << "the run ends at the covered click";
}

TEST(AdsAndBoxScenarioTest, AnInterstitialAtTheRaceEndCoversTheGoldResults) {
    AdsRace race;
    ASSERT_TRUE(race.Run(Fixture(3, 0) + "bot perfect\nclick StartBtn\nuntil results 120"));
    ASSERT_EQ(race.State()["ads"]["on_screen"], "interstitial");
    EXPECT_TRUE(AdWidgetShown(kCover));
    EXPECT_NE(race.Error("click GoldThanksBtn").find("is covered by"), std::string::npos);
    // The wait outlasts the interstitial without pressing its close button. The click that was
    // refused above then reaches the gold results, and the menu follows.
    ASSERT_TRUE(race.Run("wait 2\nclick GoldThanksBtn\nuntil ready 30"));
    EXPECT_FALSE(AdWidgetShown(kCover));
}

}  // namespace
