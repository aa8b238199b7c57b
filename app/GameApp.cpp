#include "app/GameApp.h"

int RunGameApp(int, char**) { return 0; }
