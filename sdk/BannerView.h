#pragma once
// A banner view for one placement. Once loaded it can be shown at an edge of the
// screen, where it stays until it is disposed or another banner is shown. With a
// refresh time in the settings a loaded banner reloads itself and reports each
// result again. Main thread only.
#include <string>

#include "sdk/AdHandle.h"

namespace sdk {

class BannerView : public AdHandle {
  public:
    BannerView(std::string placementId, BannerSize size)
        : AdHandle(AdKind::Banner, std::move(placementId)), size_(size) {}

    BannerSize Size() const { return size_; }
    // False, and nothing shown, before the view has loaded or once it is disposed.
    bool Show(BannerPosition at);

  private:
    BannerSize size_;
};

}  // namespace sdk
