/*
 * Passes both calls to SdkState, which holds the initialised flag.
 */
#include "sdk/AdNetwork.h"

#include "sdk/SdkState.h"

namespace sdk {

void AdNetwork::Initialize() {
    SdkState::MarkAdsInitialised();
}

bool AdNetwork::IsInitialized() {
    return SdkState::AdsInitialised();
}

}  // namespace sdk
