#pragma once

// Parses the command line and runs the game; returns the process exit status.
int RunGameApp(int argc, char** argv);
