/*
 * Completes initialisation as a delayed call on the current world's CallbackDispatcher and keeps
 * the resulting flag in SdkState, which gates activation reports.
 */
#include "sdk/AppSdk.h"

#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "sdk/CallbackDispatcher.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedNetwork.h"

namespace sdk {

bool AppSdk::IsInitialized() {
    return SdkState::AppInitialised();
}

void AppSdk::Initialize(std::function<void()> onInitComplete) {
    // Without a world the request is dropped: the callback is never run and the flag stays as it
    // was.
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Debug::LogError("sdk: the app SDK was initialised with no world to report to");
        return;
    }
    world->GetSystem<CallbackDispatcher>().Post(SimulatedNetwork::Settings().appInitSeconds,
                                                [done = std::move(onInitComplete)] {
                                                    // Marked before the callback runs, so IsInitialized
                                                    // is already true inside it and it may call
                                                    // ActivateApp.
                                                    SdkState::MarkAppInitialised();
                                                    if (done) done();
                                                });
}

void AppSdk::ActivateApp() {
    if (!SdkState::AppInitialised()) {
        engine::Debug::LogError("sdk: app activation before the app SDK is initialised");
        return;
    }
    SdkState::CountActivation();
}

}  // namespace sdk
