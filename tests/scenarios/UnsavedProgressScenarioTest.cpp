// The disk fills up mid-run on the real scene: the race plays on with the progress kept
// in memory, the ready screen says once that it could not be saved, the run's status
// reports it, and once the disk has room the next save point writes it all.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/scenarios/LiveRace.h"

namespace {

bool TipsShown(LiveRace& race) {
    return LiveRace::Shown(
        race.driver().session().world().Find("Canvas/UI_Rank/ReadyGame/saveTips"));
}

// A won race from the ready screen back to it: a normal level, and a gold level.
constexpr const char* kRaceAndBack =
    "click StartBtn\nuntil results\nclick ReceiveBtn\nuntil ready 30\nframes 2";
constexpr const char* kGoldRaceAndBack =
    "click StartBtn\nuntil results\nwait 2\nclick GoldThanksBtn\nuntil ready 30\nframes 2";

TEST(UnsavedProgressScenarioTest, AFullDiskIsShownOnceAndTheProgressIsSavedWhenThereIsRoom) {
    prefs_test::FaultyDisk disk;  // outlives the game's store
    LiveRace race;
    ASSERT_TRUE(race.Run(
        "prefs set FirstGame int 1\nprefs set Level int 6\nrestart\nframes 2\nbot perfect"));
    EXPECT_FALSE(TipsShown(race));

    disk.SetFull(true);
    ASSERT_TRUE(race.Run(kRaceAndBack));
    EXPECT_EQ(race.State()["prefs"]["Level"], 7) << "the won level is kept in memory";
    EXPECT_TRUE(TipsShown(race)) << "the ready screen tells the player";
    std::istringstream nothing;
    std::ostringstream err;
    EXPECT_EQ(race.driver().Run(nothing, err), 1);
    EXPECT_NE(err.str().find("could not be saved"), std::string::npos) << err.str();

    ASSERT_TRUE(race.Run(kRaceAndBack));
    EXPECT_EQ(race.State()["prefs"]["Level"], 8);
    EXPECT_FALSE(TipsShown(race)) << "once is enough";

    disk.SetFull(false);
    ASSERT_TRUE(race.Run(kGoldRaceAndBack));
    EXPECT_FALSE(race.driver().session().store().HasUnsavedChanges());
    ASSERT_TRUE(race.Run("restart\nframes 2"));
    EXPECT_EQ(race.State()["prefs"]["Level"], 9) << "written at the first save point with room";
}

}  // namespace
