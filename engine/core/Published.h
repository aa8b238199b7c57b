#pragma once
// The published-instance pattern ("the one HUD of this scene"), kept in the current
// Session rather than in a free static, so a relaunch never sees the last run's
// object. Declared as a static member and used as the pointer it replaces:
//
//   static inline engine::Published<UI_Coin> CoinInstance;
//   CoinInstance.Publish(this);    // creation step
//   CoinInstance.Unpublish(this);  // destructor: clears it only if it is still this one
//   CoinInstance->AddCoin(5, false);
//
// Holds nothing itself; every read goes to the current session.
#include "engine/core/Session.h"

namespace engine {

template <class T>
class Published {
  public:
    T* get() const { return Slot(); }
    operator T*() const { return Slot(); }
    T* operator->() const { return Slot(); }

    void Publish(T* instance) const { Slot() = instance; }
    void Unpublish(const T* instance) const {
        if (Slot() == instance) Slot() = nullptr;
    }
    // Tests stand an object in for the scene's.
    Published& operator=(T* instance) {
        Slot() = instance;
        return *this;
    }

  private:
    struct State {
        T* instance = nullptr;
    };
    static T*& Slot() { return Session::Current().Get<State>().instance; }
};

}  // namespace engine
