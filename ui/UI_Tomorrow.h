#pragma once
// The next-day reward panel: one fixed gift, the skin at position 1 of the shop's skin
// strip, shown as a standing 3D preview. The gift becomes available 24 hours after the
// panel first starts on this device (the moment is saved as local time,
// GameData::TomorrowRewardTime, "yyyy-MM-dd HH:mm:ss", and never moved); until then the
// button's label counts down as "{0} hours {1} minute" (whole days dropped), after it
// reads "Receive" and a tap gives the skin. It is not equipped; the player picks it in
// the shop.
//
// The label floors the time truly left, which lies within the second below the
// whole-second difference (the clock counts whole seconds): a fresh 24 hours reads
// "23 hours 59 minute", and exactly 30 hours on the clocks reads "5 hours 59 minute"
// (30 hours and a second or more: "6 hours 0 minute").
//
// Once the gift is owned the label reads "Received" and the button is hidden, in this
// run and every later one, so the skin is never added twice. A saved time that cannot
// be read back is reported and replaced by a fresh 24 hours.
//
// Scene start runs on the panel's first showing (it starts hidden); the preview is
// built once, then. The countdown runs only while the panel is shown. Main thread.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/DateTime.h"
#include "engine/services/TimeSpan.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class UI_Item;

class UI_Tomorrow : public engine::Component {
  public:
    static constexpr int kRewardHours = 24;
    static constexpr const char* kCountdownFormat = "{0} hours {1} minute";
    static constexpr const char* kReceiveText = "Receive";
    static constexpr const char* kReceivedText = "Received";
    // The gift: the skin tile at this position of the skin strip.
    static constexpr int kGiftType = 0;
    static constexpr int kGiftPosition = 1;

    // Holds the gift's preview model as its only child.
    engine::Ref<engine::Transform> tomorrowPrefab;
    // The shop's strips: child k of skinScroll is skin k, of wingScroll wing k + 1.
    engine::Ref<engine::Transform> skinScroll;
    engine::Ref<engine::Transform> wingScroll;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> receiveBtn;
    // The receive button's label.
    engine::Ref<engine::Text> receiveText;
    // Says what was received, in the button's place once it is hidden.
    engine::Ref<engine::GameObject> receivedTips;

  private:
    // When the gift becomes available.
    engine::DateTime supTime;
    // supTime - now as last computed; zero until the first frame step, and no longer
    // computed once negative.
    engine::TimeSpan downTime;
    engine::Ref<UI_Item> itemT;
    int hour = 0;
    int minute = 0;

  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    // The countdown.
    void Update() override;

    // Gives the gift once its time has passed; earlier taps do nothing.
    void ReceiveBtnClick();
    // Hides the panel.
    void CloseBtnClick();
    // The reward tile: child `index` of the skin strip (type 0) or the wing strip
    // (type 1); any other type does nothing. Replaces the preview with its model.
    void FindReward(int type, int index);

  private:
    void ReadRewardTime();
    bool GiftOwned() const;
    void ShowReceived();
};
