#pragma once
// The ad network's companion app SDK: initialisation and app-activation reports.
// Initialize completes after the settings' app-init time, on the main thread through
// the current world's CallbackDispatcher (so call it from a component, not before a
// world exists); each call completes on its own and runs its own callback. An
// activation before initialisation has completed is refused with an error line.
#include <functional>

namespace sdk {

class AppSdk {
  public:
    AppSdk() = delete;

    // True once an initialisation has completed.
    static bool IsInitialized();
    static void Initialize(std::function<void()> onInitComplete);
    // Reports that the app came to the foreground; no result.
    static void ActivateApp();
};

}  // namespace sdk
