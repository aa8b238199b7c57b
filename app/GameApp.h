#pragma once

// Parses the command line (AppOptions), checks the assets and runs the game in the
// front end the options pick: the window (the player, a script or autoplay) or headless
// (a script or autoplay). Every run ends at the session's final save point, SIGTERM and
// SIGINT included. Exit status: 0 done, 1 the run failed (no asset folder, a script
// error, a game that cannot start, autoplay that cannot play, a script or autoplay
// stopped by a signal, progress that could not be saved), 2 a bad command line. Errors
// are one line on standard error; standard output carries only `state` lines (and --help).
int RunGameApp(int argc, char** argv);
