#pragma once
// The player's runner as the app's bots and probes look at it.
class PlayerController;

// The player's runner of the current race, or null outside a race.
const PlayerController* PlayersRunner();
// Running, with its animator back in "run": a jump asked for now takes off now (a
// press made earlier would wait and take off later, somewhere else).
bool CanTakeOff(const PlayerController& runner);
