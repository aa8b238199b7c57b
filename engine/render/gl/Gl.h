#pragma once
// The one include of the GL ES 3.0 API: Mesa on the desktop and emscripten's WebGL 2
// both provide this header, so the renderers never name a desktop GL header.
#include <GLES3/gl3.h>
