#pragma once

// Parses the command line (AppOptions) and runs the headless game: a scenario
// script or autoplay. Exit status: 0 done, 1 the run failed (no asset folder, a script
// error, a game that cannot start, autoplay that cannot play), 2 a bad command line. Errors are one
// line on standard error; standard output carries only `state` lines (and --help).
int RunGameApp(int argc, char** argv);
