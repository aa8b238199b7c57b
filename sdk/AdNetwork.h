#pragma once
// The advertising SDK's entry point. Initialise once before loading any ad: until
// then every load fails with SimulatedNetwork::kNotInitialised.
namespace sdk {

class AdNetwork {
  public:
    AdNetwork() = delete;
    static void Initialize();
    static bool IsInitialized();
};

}  // namespace sdk
