#pragma once
// One card of the treasure box: face down with a hidden amount of gold, opened by a
// tap while a key reaches it, which pays the amount through the coin counter. The
// panel (BoxUI) deals the cards and decides which ones a key reaches; the key counts
// live in the race flow controller (BoxKeys, UseBoxKeys).
//
// A key belongs to a card position: the panel lets the first BoxKeys cards be opened,
// so keys left equals the cards that can still be opened.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
struct PointerEventData;
}  // namespace engine

class UI_Box : public engine::Component {
  public:
    // A card hides 5 × r gold, r drawn uniformly from 1 to 10.
    static constexpr int kGoldStep = 5;
    static constexpr int kMaxSteps = 10;

    // The revealed face and the amount on it.
    engine::Ref<engine::GameObject> ZhengMianGo;
    engine::Ref<engine::Text> GoldNumText;
    // Gold this card pays when opened; set by Refersh.
    int GoldNum = 0;
    // The face-down back.
    engine::Ref<engine::GameObject> BeiMianGO;
    // The overlay shown while no key reaches the card.
    engine::Ref<engine::GameObject> Lock;
    // A key reaches the card (set by the panel, cleared when the card opens).
    bool canLock = false;
    // The card has been opened in the current deal.
    bool isLock = false;

    void Reflect(engine::FieldVisitor& v) override;

    // A tap opens the card when a key reaches it and it is still closed.
    void OnPointerClick(engine::PointerEventData& data) override;

    // Deals the card face down with a new amount.
    void Refersh();
    // Whether a key reaches the card: the lock overlay shows when none does.
    void RefershIsCanLock(bool isCanLock);

  private:
    void Open();
    void ShowFront(bool front);
};
