#pragma once
// What the game holds of one ad object: the calls every kind of ad has. A handle
// refers to the network's ad (SimulatedAd) without owning it; the network keeps the
// ad until Dispose, so dropping a handle without disposing leaves the ad alive and
// its reports still coming. Once disposed, every call on the handle does nothing.
//
// Order of use: create, Register with a scene object (reports are delivered on the
// main thread through that object's world, between frames), set the callbacks, Load.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "sdk/AdKind.h"
#include "sdk/SimulatedAd.h"

namespace engine {
class GameObject;
}

namespace sdk {

class AdHandle {
  public:
    virtual ~AdHandle() = default;
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;

    void Register(engine::GameObject* owner);
    void SetOnLoaded(std::function<void()> call);
    void SetOnFailed(std::function<void(const std::string& error)> call);
    // Starts loading; the outcome arrives as the loaded or the failed callback.
    void Load();
    // Releases the ad object.
    void Dispose();

  protected:
    AdHandle(AdKind kind, std::string placementId);
    // Null once the ad is disposed and no report of it is on its way.
    std::shared_ptr<SimulatedAd> ad() const { return ad_.lock(); }
    template <class Fn>
    void SetCallback(Fn SimulatedAd::Callbacks::*member, Fn call) {
        if (const auto target = ad(); target && !target->disposed())
            target->callbacks.*member = std::move(call);
    }

  private:
    std::weak_ptr<SimulatedAd> ad_;
};

}  // namespace sdk
