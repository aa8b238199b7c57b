#pragma once
// How the simulated ad network answers: the world outside the game. Its behaviour
// comes from the settings asset "Ads/SdkSettings" (read on first use) and can be
// changed from then on by tests and by the scenario driver's `ads` command. A load's
// answer is decided when its report is due, so a change also reaches loads already
// on their way; an ad that has loaded stays loaded.
//
// Relaunching the game does not change the network: SdkState::Relaunch leaves this
// alone. Reset() puts it back to the settings asset (tests). Main thread only.
#include <array>
#include <optional>
#include <string>

#include "sdk/AdKind.h"
#include "sdk/NetworkSettings.h"

namespace sdk {

class SimulatedNetwork {
  public:
    SimulatedNetwork() = delete;

    // The error texts of failed loads.
    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kNetworkError = "Network error";
    static constexpr const char* kInvalidPlacement = "Invalid placement";
    static constexpr const char* kNotInitialised = "SDK not initialised";

    // The settings in force; a missing or faulty asset leaves the defaults.
    static const NetworkSettings& Settings();
    // Replaces every setting at once (tests).
    static void UseSettings(const NetworkSettings& settings);

    // Every kind has fill (on) or none (off); kind failures are lifted either way.
    static void SetFill(bool fill);
    static void SetFill(AdKind kind, bool fill);
    // From now on every load of the kind fails with kNetworkError.
    static void FailKind(AdKind kind);

    // The answer to a load of `placement` now: nullopt when it loads, else the error.
    static std::optional<std::string> LoadError(AdKind kind, const std::string& placement);

    static void Reset();

  private:
    struct Behaviour {
        NetworkSettings settings;
        std::array<bool, 3> failing{};  // by AdKind
    };
    static Behaviour& Current();
    static std::optional<Behaviour>& Stored();
};

}  // namespace sdk
