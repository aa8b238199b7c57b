#pragma once
// The calls that rewarded and interstitial ads share: readiness, the full-screen
// show and the reports of the screen. Main thread only.
#include <functional>
#include <string>

#include "sdk/AdHandle.h"

namespace sdk {

class FullScreenAd : public AdHandle {
  public:
    // True while the loaded ad can be shown: loaded, not shown since, not disposed.
    bool IsValid() const;
    // Shows the ad full-screen; false (and nothing happens) when it is not valid or
    // another full-screen ad is on screen. `closed` reports that the user closed it,
    // `activityDestroyed` that its screen has gone, even after a Dispose.
    bool Show();

    void SetOnImpressionLogged(std::function<void()> call);
    void SetOnClicked(std::function<void()> call);
    void SetOnClosed(std::function<void()> call);
    void SetOnActivityDestroyed(std::function<void()> call);

  protected:
    using AdHandle::AdHandle;
};

}  // namespace sdk
