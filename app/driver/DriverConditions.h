#pragma once
// The conditions `until COND [SECONDS]` can wait for, by name. The driver registers
// `paused` (time scale 0); the game's own (racing, race_over, results, box, ready,
// shop, tomorrow) are registered beside the state keys, in app/driver/:
//
//   static const DriverConditions::Registration kShop{
//       "shop", [] { return ShopWindow::instance && ShopWindow::instance->IsOpen(); }};
//
// A condition is asked once before each frame while `until` waits; it must not
// change the game.
#include <functional>
#include <string>

#include "app/driver/StaticRegistry.h"

class DriverConditions : public StaticRegistry<DriverConditions, std::function<bool()>> {
  public:
    // "a, b, c": the registered names, for error messages.
    static std::string NameList();
};
