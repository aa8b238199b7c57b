#pragma once

namespace engine {

// Drawable pixels, origin bottom left: the letterboxed area the game draws into.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace engine
