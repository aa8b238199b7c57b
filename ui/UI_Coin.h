#pragma once
// The coin counter: every change of the player's gold goes through here. It writes
// the new total to saved progress at once (GameData::Gold), shows it, and on a
// payment starts the "+N" popup and the flying coins. Published in CoinInstance from
// its creation step until it is destroyed.
//
// The total is a signed 32-bit number that saturates instead of wrapping: a payment
// past 2,147,483,647 stops there (a wrapped total would be lost gold), and spending
// may take it below zero, down to the smallest 32-bit value.
#include "engine/core/Component.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class UI_Coin : public engine::Component {
  public:
    static inline engine::Published<UI_Coin> CoinInstance;

    // Shows the saved total in decimal.
    engine::Ref<engine::Text> coinText;

    ~UI_Coin() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Pays in `num` gold: the popup shows "+num" and coins fly to the counter, one
    // looping coin for a track pick-up (isGoldLevel true), else the five-coin burst.
    void AddCoin(int num, bool isGoldLevel);
    // Takes `num` gold out (a purchase); no popup, no coins.
    void ReCoin(int num);

  private:
    void ShowTotal();
};
