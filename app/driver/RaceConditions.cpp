// Driver conditions of the race flow.
//   racing     a race is running: GameStart of the race flow controller.
//   race_over  every runner of the race has arrived: ArriveTheEndNum has reached a
//              PlayerNum above 0. PlayerNum is 0 until the first runner reset has
//              counted the runners, so a scene that has not set up a race is not
//              over; a replay resets the arrivals, so it reads false again until the
//              next race ends.
#include "app/driver/DriverConditions.h"
#include "flow/RunnerGameController.h"

namespace {

bool Racing() {
    const RunnerGameController* game = RunnerGameController::Instance;
    return game && game->GameStart;
}

bool RaceOver() {
    const RunnerGameController* game = RunnerGameController::Instance;
    return game && game->PlayerNum > 0 && game->ArriveTheEndNum >= game->PlayerNum;
}

const DriverConditions::Registration kRacing{"racing", Racing};
const DriverConditions::Registration kRaceOver{"race_over", RaceOver};

}  // namespace
