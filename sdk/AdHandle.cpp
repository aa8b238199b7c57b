/*
 * Forwards each call to the network's ad through a weak pointer, locked for the length of the
 * call.
 */
#include "sdk/AdHandle.h"

namespace sdk {

AdHandle::AdHandle(AdKind kind, std::string placementId)
    : ad_(SimulatedAd::Create(kind, std::move(placementId))) {}

void AdHandle::Register(engine::GameObject* owner) {
    if (const auto target = ad()) target->Register(owner);
}

void AdHandle::SetOnLoaded(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::loaded, std::move(call));
}

void AdHandle::SetOnFailed(std::function<void(const std::string& error)> call) {
    SetCallback(&SimulatedAd::Callbacks::failed, std::move(call));
}

void AdHandle::Load() {
    if (const auto target = ad()) target->Load();
}

// The locked pointer keeps the ad alive until its Dispose returns, even when the network drops its
// own reference meanwhile.
void AdHandle::Dispose() {
    if (const auto target = ad()) target->Dispose();
}

}  // namespace sdk
