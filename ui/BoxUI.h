#pragma once
// The treasure box that follows a won race on every fifth level: a row of face-down
// cards (UI_Box), three keys that open the first three, and a button that trades a
// rewarded video for three more keys, up to nine. Closing it ends in the HUD's replay
// path. Reached through the HUD (UI_Rank's BoxGO holds this panel's object); the key
// counts live in the race flow controller (BoxKeys, UseBoxKeys) and are not saved.
//
// Rewarded videos: the reward notification reaches every listener on every video
// close, whoever asked for it. The box tags its own requests and grants keys only for
// those, so a results-panel video adds no keys here, and a key video neither pays the
// race gold again nor deals the box afresh (the HUD acts only on its own tag).
//
// The panel starts hidden: its buttons are wired and the notification joined at its
// scene start, the first time it is shown; Refersh may come before that.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UI_Box;

class BoxUI : public engine::Component {
  public:
    // Tags the rewarded videos this panel asks for (AllAdSDKCommonTools::RewardRequester).
    static constexpr std::string_view kRewardRequester = "BoxUI";
    // Keys at each deal and per rewarded video.
    static constexpr int kKeysPerGrant = 3;
    // The key button asks for no video once the box has this many keys.
    static constexpr int kMaxKeys = 9;

    engine::Ref<engine::Button> BoxCloseBtn;
    // Three more keys for a rewarded video.
    engine::Ref<engine::Button> BoxGetKeyBtn;
    // Keys left: BoxKeys - UseBoxKeys.
    engine::Ref<engine::Text> KeysNum;
    // The cards, in the order the keys reach them.
    std::vector<engine::Ref<UI_Box>> allBoxItem;

  private:
    // A key video asked for by this panel has not closed yet; only then does a reward
    // tagged for the box grant keys here.
    bool isBoxWatchAD = false;

  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // Deals the box: 3 keys, every card face down with a new amount, the first three
    // open to a key. Called each time the box is shown.
    void Refersh();
    // KeysNum shows the keys left.
    void RefershKeyNum();
    // BoxCloseBtn: the HUD's replay path, then the panel hides.
    void CloseBox();
    // BoxGetKeyBtn: a rewarded video for three keys while the box has fewer than nine;
    // when none is ready, the HUD's message and a reload of the rewarded slots.
    void GetKeyBtnClick();
    // The reward notification: three more keys for a video this panel asked for.
    void RewardViewEnd();

  private:
    void WireButtons();
    // Cards below BoxKeys are open to a key, the rest show their lock.
    void RefershLocks();
};
