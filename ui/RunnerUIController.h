#pragma once
// The race HUD: the hub through which every button of the race screen reaches the
// game. It starts a race, replays or goes on to the next one, raises the jump and
// speed-up requests, pays the results (collect, double by video, decline), shows the
// jump-grade tips, the player's rank picture and the runners' name labels, and
// switches panels through UI_Rank. It holds no progress of its own. Published in
// Instance from its creation step until it is destroyed; every widget is set on the
// scene object (the HUD never creates one).
//
// The jump fires on pointer-down (an entry of the jump button's EventTrigger), not on
// click. SpeedUpBtn is wired but every state set here keeps it hidden.
//
// Tips: every JumpRegionTips starts a CloseTips sequence without stopping one already
// running; the first of them to end blanks the picture and stops all of them, so a
// tip shown while an earlier one is still up is blanked when the earlier one ends.
//
// Rewarded videos: the reward notification reaches every listener on every video close,
// whoever asked for it; the HUD tags its own requests and pays only for those. A request
// pays what the results showed when it was made, and only while it is pending: leaving
// the results any other way withdraws it, so a late close pays nothing and moves nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "race/JumpTips.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
class Text;
struct PointerEventData;
}  // namespace engine
class UI_Rank;

class RunnerUIController : public engine::Component {
  public:
    static inline engine::Published<RunnerUIController> Instance;
    static constexpr const char* kTipInState = "JumpTextrueInAnimation";
    static constexpr const char* kTipOutState = "JumpTextrueOutAnimation";
    static constexpr float kTipHoldSeconds = 0.5f;
    // Tags the rewarded videos this HUD asks for (AllAdSDKCommonTools::RewardRequester).
    static constexpr std::string_view kRewardRequester = "RunnerUIController";

    engine::Ref<engine::Button> StartBtn;
    // Leaves the finished race and prepares the next one.
    engine::Ref<engine::Button> ReplayBtn;
    engine::Ref<engine::Button> SpeedUpBtn;
    // Acts on pointer-down.
    engine::Ref<engine::Button> JumpBtn;
    // Normal results: collect, or double by a rewarded video.
    engine::Ref<engine::Button> ReceiveBtn;
    engine::Ref<engine::Button> SurfBtn;
    // Closes UI_Rank's MessageInfo.
    engine::Ref<engine::Button> CloseMessageBtn;
    // Gold-level results: more gold by a rewarded video, or decline.
    engine::Ref<engine::Button> GoldDoubleBtn;
    engine::Ref<engine::Button> GoldThanksBtn;
    // The guide hint: shown only while the guided first race waits for a jump.
    engine::Ref<engine::Image> Head;
    // The jump-grade tip; its object carries the tip's Animator.
    engine::Ref<engine::Image> JumpImage;

  private:
    engine::Ref<engine::Animator> JumpImageAnim;
    // Clip name -> length in seconds, for every clip of JumpImageAnim's controller.
    std::map<std::string, float> m_AnimationClipsLength;

  public:
    engine::Ref<::UI_Rank> UI_Rank;
    // Tip pictures by JumpTips value: 0 blank, 1 too early, 2 too late, 3 great, 4 perfect.
    std::vector<std::shared_ptr<engine::Sprite>> JumpTipsSp;
    // Rank pictures by rank number; 0 before any rank is known.
    std::vector<std::shared_ptr<engine::Sprite>> RankSp;
    engine::Ref<engine::Image> RankImage;
    // One label per runner slot, in PlayerList order.
    std::vector<engine::Ref<engine::Text>> NameLabelTextList;
    // Shown when the player has won a normal level.
    engine::Ref<engine::GameObject> SuccessPartical;

  private:
    bool CanUseJump = true;
    // What the pending rewarded video pays at its close; none when nothing is pending.
    std::optional<int> pendingReward_;

  public:
    ~RunnerUIController() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void Click_StartBtn();
    // The end of every way out of the results: next race prepared, ready panel shown.
    void Click_ReplayBtn();
    void SpeedUp();
    // The jump button's pointer-down entry; `data` is ignored.
    void Jump(engine::PointerEventData& data);
    // Enables or disables the jump button; in the guided race also shows or hides Head.
    void JumpBtnStay(bool canUse);
    // Pays the race gold once, then the treasure box or the replay.
    void OnReceiveButtonClick();
    // Shows a rewarded video, or the message panel when none is ready.
    void OnSurfButtonClick();
    // The reward notification: pays the race gold with the video bonus and goes on.
    void RewardViewEnd();
    void GoldGuanQiaClose();
    void CloseMessageButtonClick();
    void ShowMessage(bool show);
    // Shows the message panel beside the button that asked for a video (where the scene
    // put it when there is none).
    void ShowMessageBeside(const engine::GameObject* asker);
    // Shows the tip picture for the grade and starts CloseTips.
    void JumpRegionTips(JumpTips _jumpTips);
    // Hides the start, replay, speed-up and jump buttons.
    void CloseAllBtn();
    // RankImage shows RankSp[num].
    void ShowRankNum(int num);
    // Binds one label to each runner of PlayerList; only the player's name is visible.
    void ShowPlayNameLabel();
    void ClosePlayNameLabel();
    // Refreshes the treasure box's key count.
    void RefershBoxKeyNum();

  private:
    engine::Coroutine CloseTips();
    void WireButtons();
    void PrepareTipAnimation();
    void SetTip(size_t index);
    bool IsGuidedRace() const;
    void GoOnAfterPayout();
    // Clears each label in turn and calls visit(label or null, runner) for the runner of
    // its slot; the first label past the last runner is cleared, then the walk stops.
    template <class Visit>
    void WalkNameLabels(Visit visit);
};
