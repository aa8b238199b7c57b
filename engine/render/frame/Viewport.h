#pragma once

namespace engine {

// Drawable pixels, origin bottom left: the letterboxed area the game draws into.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest rectangle of the logical screen's aspect inside the drawable, centred;
// the bars outside it stay black.
inline Viewport FitViewport(int drawableWidth, int drawableHeight, int logicalWidth,
                            int logicalHeight) {
    Viewport fit{0, 0, drawableWidth, drawableHeight};
    if (logicalWidth <= 0 || logicalHeight <= 0) return fit;
    // Integer cross-multiplication keeps an exact fit free of rounding bars.
    const long long wide = static_cast<long long>(drawableWidth) * logicalHeight;
    const long long tall = static_cast<long long>(drawableHeight) * logicalWidth;
    if (wide > tall)
        fit.width = static_cast<int>(tall / logicalHeight);
    else
        fit.height = static_cast<int>(wide / logicalWidth);
    fit.x = (drawableWidth - fit.width) / 2;
    fit.y = (drawableHeight - fit.height) / 2;
    return fit;
}

}  // namespace engine
