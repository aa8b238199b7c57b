#pragma once

namespace sdk {

// The three kinds of ad the network serves.
enum class AdKind { Rewarded, Interstitial, Banner };

// Banner sizes the network serves; the game uses the 50-pixel-high strip.
enum class BannerSize { Height50 };

// Where a banner view sits on the screen.
enum class BannerPosition { Top, Bottom };

}  // namespace sdk
