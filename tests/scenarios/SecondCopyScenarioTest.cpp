// A second copy of the game on the real scene: the data folder another copy keeps is
// shown read-only, the ready screen says that progress is not saved, and nothing of
// this copy reaches the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "tests/scenarios/LiveRace.h"

namespace {

bool TipsShown(LiveRace& race) {
    return LiveRace::Shown(
        race.driver().session().world().Find("Canvas/UI_Rank/ReadyGame/saveTips"));
}

// Another copy of the game keeps the data folder: a child process forked while this
// one holds the folder's lock shares that lock and keeps it after this copy lets go.
class OtherCopy {
  public:
    OtherCopy() : pid_(fork()) {
        EXPECT_GE(pid_, 0);
        if (pid_ == 0)
            for (;;) pause();
    }
    ~OtherCopy() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

  private:
    pid_t pid_;
};

TEST(SecondCopyScenarioTest, ASecondCopyShowsTheSavedProgressReadOnlyAndSaysSo) {
    LiveRace race;
    ASSERT_TRUE(race.Run("prefs set FirstGame int 1\nprefs set Gold int 300\nrestart\nframes 2"));
    EXPECT_FALSE(TipsShown(race));
    {
        const OtherCopy other;
        ASSERT_TRUE(race.Run("restart\nframes 2"));
        EXPECT_TRUE(TipsShown(race)) << "the ready screen tells the player";
        const nlohmann::json state = race.State();
        EXPECT_EQ(state["prefs"]["Gold"], 300) << "the saved progress shows";
        EXPECT_NE(state["log"].dump().find("another copy of the game"), std::string::npos)
            << state["log"].dump();
        EXPECT_NE(race.Error("prefs set Gold int 5").find("refused"), std::string::npos);
        EXPECT_EQ(race.State()["prefs"]["Gold"], 5) << "kept for the session";
        std::istringstream nothing;
        std::ostringstream err;
        EXPECT_EQ(race.driver().Run(nothing, err), 1);
        EXPECT_NE(err.str().find("could not be saved"), std::string::npos) << err.str();
    }
    ASSERT_TRUE(race.Run("restart\nframes 2"));
    EXPECT_EQ(race.State()["prefs"]["Gold"], 300) << "nothing of the second copy was written";
    EXPECT_FALSE(TipsShown(race)) << "the folder is this copy's again";
}

}  // namespace
