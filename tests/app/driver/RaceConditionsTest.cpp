/*
 * Checks the "racing" and "race_over" conditions against hand-set fields of a
 * RunnerGameController, after a first look with no controller in place.
 */
#include <gtest/gtest.h>

#include "flow/RunnerGameController.h"
#include "tests/app/driver/RegisteredLookup.h"

namespace {

TEST(RaceConditionsTest, RacingAndRaceOverReadTheFlowController) {
    EXPECT_FALSE(Holds("racing")) << "no race scene";
    EXPECT_FALSE(Holds("race_over")) << "no race scene";

    struct Case {
        const char* name;
        bool gameStart;
        int playerNum;
        int arrived;
        bool racing;
        bool over;
    };
    // Equal counts alone do not end a race: 0 of 0 arrived, before the runners are counted, must
    // read as not over, while 1 of 1 is over.
    const Case cases[] = {
        {"ready, runners not counted yet", false, 0, 0, false, false},
        {"ready after the reset", false, 5, 0, false, false},
        {"running, two arrived", true, 5, 2, true, false},
        {"last one still running", true, 5, 4, true, false},
        {"all five arrived", false, 5, 5, false, true},
        {"gold race, the player arrived", false, 1, 1, false, true},
    };
    RunnerGameController game;
    // Set after the two checks above, which need the conditions to cope without a race scene.
    RunnerGameController::Instance = &game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.GameStart = c.gameStart;
        game.PlayerNum = c.playerNum;
        game.ArriveTheEndNum = c.arrived;
        EXPECT_EQ(Holds("racing"), c.racing);
        EXPECT_EQ(Holds("race_over"), c.over);
    }
}

}  // namespace
