/*
 * Hands the game's two reward handlers to SetCallback, naming each slot by a pointer to member; a
 * close reports one of them.
 */
#include "sdk/RewardedAd.h"

namespace sdk {

void RewardedAd::SetOnRewardConfirmed(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::rewardConfirmed, std::move(call));
}

void RewardedAd::SetOnRewardRefused(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::rewardRefused, std::move(call));
}

}  // namespace sdk
