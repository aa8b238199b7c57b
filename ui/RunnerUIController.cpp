/*
 * Connects the buttons to handlers that change the race, the payout and the visible panels. Start
 * wires them once; Click_StartBtn then begins a race, and the results handlers pay and pass
 * through GoOnAfterPayout to the treasure box or to Click_ReplayBtn, which restores the ready
 * state. A rewarded video splits the payout in two: OnSurfButtonClick records the amount in
 * pendingReward_, and RewardViewEnd pays it when the notification comes. The other controllers are
 * reached through their static instances, which are tested for null before use.
 */
#include "ui/RunnerUIController.h"

#include <utility>

#include "ads/AllAdSDKCommonTools.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Sprite.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/InputController.h"
#include "race/PlayerController.h"
#include "ui/BoxUI.h"
#include "ui/MessageSpot.h"
#include "ui/UI_Coin.h"
#include "ui/UI_Rank.h"

ENGINE_REGISTER_COMPONENT(RunnerUIController);

namespace {

template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

// Overload for a reference to the object itself; a plain function is preferred to the template
// when both match. In either form an unset reference is skipped.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The race flow's gold for this race, 0 without a race flow.
int RaceGold() {
    return RunnerGameController::Instance ? RunnerGameController::Instance->GuanqiaGoldNum : 0;
}

// Without a coin counter nothing is paid, and the callers still move on.
void Pay(int gold) {
    if (UI_Coin::CoinInstance) UI_Coin::CoinInstance->AddCoin(gold, false);
}

}  // namespace

RunnerUIController::~RunnerUIController() {
    Instance.Unpublish(this);
}

void RunnerUIController::Reflect(engine::FieldVisitor& v) {
    v.Field("StartBtn", StartBtn);
    v.Field("ReplayBtn", ReplayBtn);
    v.Field("SpeedUpBtn", SpeedUpBtn);
    v.Field("JumpBtn", JumpBtn);
    v.Field("ReceiveBtn", ReceiveBtn);
    v.Field("SurfBtn", SurfBtn);
    v.Field("CloseMessageBtn", CloseMessageBtn);
    v.Field("GoldDoubleBtn", GoldDoubleBtn);
    v.Field("GoldThanksBtn", GoldThanksBtn);
    v.Field("Head", Head);
    v.Field("JumpImage", JumpImage);
    v.Field("UI_Rank", UI_Rank);
    v.Field("JumpTipsSp", JumpTipsSp);
    v.Field("RankSp", RankSp);
    v.Field("RankImage", RankImage);
    v.Field("NameLabelTextList", NameLabelTextList);
    v.Field("SuccessPartical", SuccessPartical);
}

void RunnerUIController::Awake() {
    Instance.Publish(this);
    // The listener goes with this component: the notification is a static list.
    AllAdSDKCommonTools::OnHandleUserEarnedReward().AddListener(*this, [this] { RewardViewEnd(); });
}

void RunnerUIController::Start() {
    SetShown(SuccessPartical, false);
    WireButtons();
    SetShown(ReplayBtn, false);
    SetShown(SpeedUpBtn, false);
    SetShown(JumpBtn, false);
    SetTip(0);
    // Fills the clip lengths that CloseTips looks up, so it has to run before the first tip.
    PrepareTipAnimation();
    ShowRankNum(0);
    if (UI_Rank) UI_Rank->CloseAll();
    CanUseJump = true;
    SetShown(Head, false);
}

void RunnerUIController::WireButtons() {
    // Listeners hold the HUD by Ref: a button may outlive it.
    const engine::Ref<RunnerUIController> self(this);
    // Takes a member function pointer so that each button shares the same two guards: a button not
    // set in the scene is skipped, and a click after the HUD is gone does nothing.
    const auto wire = [&self](const engine::Ref<engine::Button>& button,
                              void (RunnerUIController::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    wire(StartBtn, &RunnerUIController::Click_StartBtn);
    wire(ReplayBtn, &RunnerUIController::Click_ReplayBtn);
    wire(ReceiveBtn, &RunnerUIController::OnReceiveButtonClick);
    wire(SurfBtn, &RunnerUIController::OnSurfButtonClick);
    wire(SpeedUpBtn, &RunnerUIController::SpeedUp);
    wire(CloseMessageBtn, &RunnerUIController::CloseMessageButtonClick);
    if (CloseMessageBtn)
        engine::KeyShortcut::Bind(*CloseMessageBtn->gameObject(), engine::KeyCode::Escape);
    // Shares its handler with SurfBtn; OnSurfButtonClick tells the two results forms apart by the
    // level type.
    wire(GoldDoubleBtn, &RunnerUIController::OnSurfButtonClick);
    wire(GoldThanksBtn, &RunnerUIController::GoldGuanQiaClose);
    if (JumpBtn) {
        engine::GameObject& jump = *JumpBtn->gameObject();
        // Reuses a trigger already on the button, so entries set up elsewhere stay in place.
        auto* trigger = jump.GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = jump.AddComponent<engine::EventTrigger>();
        trigger->AddPointerDown([self](engine::PointerEventData& data) {
            if (self) self->Jump(data);
        });
        engine::KeyShortcut::Bind(jump, engine::KeyCode::Space);
        engine::KeyShortcut::Bind(jump, engine::KeyCode::UpArrow);
    }
}

void RunnerUIController::PrepareTipAnimation() {
    JumpImageAnim = JumpImage ? JumpImage->gameObject()->GetComponent<engine::Animator>() : nullptr;
    // With no controller the map stays empty, and CloseTips then waits 0 seconds for the closing
    // clip.
    if (!JumpImageAnim || !JumpImageAnim->runtimeAnimatorController()) return;
    for (const auto& clip : JumpImageAnim->runtimeAnimatorController()->clips)
        m_AnimationClipsLength[clip.name] = clip.length;
}

// No loader counts as not guided, so the jump is then enabled from the start.
bool RunnerUIController::IsGuidedRace() const {
    return RunnerLoadController::Instance &&
           RunnerLoadController::Instance->nowGameType == GameType::GUIDE_TYPE;
}

void RunnerUIController::Click_StartBtn() {
    if (UI_Rank) {
        UI_Rank->OpenInGame();
        UI_Rank->ShowCurrentTime(0);
    }
    SetShown(StartBtn, false);
    SetShown(ReplayBtn, false);
    SetShown(SpeedUpBtn, false);
    SetShown(JumpBtn, true);
    // The button is visible in both cases, but a guided race begins with it disabled, until
    // JumpBtnStay(true) is called.
    JumpBtnStay(!IsGuidedRace());
    // Runs before the level is stepped below, so the race starts while the saved level is still
    // the gold one.
    if (RunnerGameController::Instance) RunnerGameController::Instance->StarGame();
    // A gold level counts as played when it starts; the loader's game over steps the rest.
    if (GameData::IsGoldLevel()) GameData::SetLevel(engine::SaturatingAdd(GameData::Level(), 1));
    // The race's coins reach the file together when it ends, not one commit each.
    engine::PlayerPrefs::HoldWrites();
}

void RunnerUIController::Click_ReplayBtn() {
    // Withdrawn first, so a video that closes after this point finds nothing to pay.
    pendingReward_.reset();
    SetShown(SuccessPartical, false);
    RunnerGameController* game = RunnerGameController::Instance;
    // Init is given isFirst as it stands before RePlay runs; without a race flow it gets false.
    if (RunnerLoadController::Instance) RunnerLoadController::Instance->Init(game && game->isFirst);
    if (game) game->RePlay();
    if (UI_Rank) UI_Rank->CloseAll();
    SetShown(StartBtn, true);
    SetShown(SpeedUpBtn, false);
    SetShown(JumpBtn, false);
    SetShown(ReplayBtn, false);
}

void RunnerUIController::JumpBtnStay(bool canUse) {
    if (JumpBtn) JumpBtn->interactable = canUse;
    // Kept in step with interactable because Jump arrives through the EventTrigger, not onClick,
    // and tests this flag itself.
    CanUseJump = canUse;
    if (IsGuidedRace()) SetShown(Head, canUse);
}

void RunnerUIController::Jump(engine::PointerEventData& /*data*/) {
    const RunnerGameController* game = RunnerGameController::Instance;
    // A press before the race starts or while the jump is disabled is dropped, not remembered for
    // later.
    if (!game || !game->GameStart || !CanUseJump) return;
    // The guide paused the race when it enabled the button.
    if (IsGuidedRace()) engine::Time::SetTimeScale(1);
    // Only raises a request on the input controller; the HUD does not move the runner itself.
    if (InputController::Static) InputController::Static->isJump = true;
}

void RunnerUIController::SpeedUp() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!game || !game->GameStart) return;
    engine::Debug::LogError("加速！");
    if (InputController::Static) InputController::Static->SpeedUp = true;
}

void RunnerUIController::OnReceiveButtonClick() {
    // Collecting gives up any pending video reward, so the same race is not paid here and again in
    // RewardViewEnd.
    pendingReward_.reset();
    Pay(RaceGold());
    GoOnAfterPayout();
}

void RunnerUIController::OnSurfButtonClick() {
    if (AllAdSDKCommonTools::IsCanShowRewardView()) {
        const bool gold = RunnerLoadController::Instance &&
                          RunnerLoadController::Instance->nowGuanQiaType == GuanQiaType::Gold_Type;
        // A gold level already paid its coins during the race: paying them once more
        // doubles it.
        pendingReward_ = gold ? RaceGold() : RaceGold() * 2;
        AllAdSDKCommonTools::ShowRewardedVideo(kRewardRequester);  // pays in RewardViewEnd
        return;
    }
    // Both results forms ask through here: the message goes beside the one on screen.
    const engine::Ref<engine::Button>& asker =
        GoldDoubleBtn && GoldDoubleBtn->gameObject()->activeInHierarchy() ? GoldDoubleBtn : SurfBtn;
    ShowMessageBeside(asker ? asker->gameObject() : nullptr);
    AllAdSDKCommonTools::InitRewardView();  // fresh slots start loading
}

void RunnerUIController::RewardViewEnd() {
    // Every listener hears every video close (the box's too); pay only for our own.
    if (AllAdSDKCommonTools::RewardRequester() != kRewardRequester || !pendingReward_) return;
    // Emptied as it is read, before paying, so a repeated notification for the same request stops
    // at the check above.
    const int amount = *std::exchange(pendingReward_, std::nullopt);
    ShowMessage(false);
    Pay(amount);
    GoOnAfterPayout();
}

// Shared by collecting and by the video reward. The box is opened only if the race flow asks for
// it and UI_Rank exists; in other cases the next race is prepared at once.
void RunnerUIController::GoOnAfterPayout() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (game && game->isShowBoxUI && UI_Rank) {
        UI_Rank->ShowBoxUI();
    } else {
        Click_ReplayBtn();
    }
}

// Declining pays nothing more and goes straight to the replay, without the treasure box check in
// GoOnAfterPayout.
void RunnerUIController::GoldGuanQiaClose() {
    Click_ReplayBtn();
}

void RunnerUIController::CloseMessageButtonClick() {
    ShowMessage(false);
}

// The panel belongs to UI_Rank, so without one there is no message to show or hide.
void RunnerUIController::ShowMessage(bool show) {
    if (UI_Rank) SetShown(UI_Rank->MessageInfo, show);
}

void RunnerUIController::ShowMessageBeside(const engine::GameObject* asker) {
    // Placed before it is shown, so it does not appear first at its previous position.
    if (asker && UI_Rank && UI_Rank->MessageInfo)
        MessageSpot::PlaceBeside(*UI_Rank->MessageInfo, *asker);
    ShowMessage(true);
}

void RunnerUIController::JumpRegionTips(JumpTips _jumpTips) {
    // The grade's numeric value is the index into JumpTipsSp, so the order of the pictures must
    // match the enum.
    SetTip(static_cast<size_t>(_jumpTips));
    if (JumpImageAnim) JumpImageAnim->Play(kTipInState);
    StartCoroutine("CloseTips", CloseTips());
}

// Holds the tip, plays the closing clip for its own length, then blanks the picture. With a
// closing clip of 0.25 s, a tip shown at 0 s is blanked at 0.75 s; one shown at 0.4 s goes at that
// same moment instead of at 1.15 s.
engine::Coroutine RunnerUIController::CloseTips() {
    co_await engine::Wait::Seconds(kTipHoldSeconds);
    if (JumpImageAnim) JumpImageAnim->Play(kTipOutState);
    const auto out = m_AnimationClipsLength.find(kTipOutState);
    co_await engine::Wait::Seconds(out != m_AnimationClipsLength.end() ? out->second : 0.0f);
    SetTip(0);
    // Every CloseTips of this HUD ends here, this one included (the stop is deferred
    // until this body has returned).
    StopCoroutine("CloseTips");
}

void RunnerUIController::SetTip(size_t index) {
    // An index past the list leaves the present picture, so blanking through SetTip(0) needs at
    // least one entry.
    if (JumpImage && index < JumpTipsSp.size()) JumpImage->sprite = JumpTipsSp[index];
}

void RunnerUIController::CloseAllBtn() {
    SetShown(StartBtn, false);
    SetShown(ReplayBtn, false);
    SetShown(SpeedUpBtn, false);
    SetShown(JumpBtn, false);
}

void RunnerUIController::ShowRankNum(int num) {
    // A rank outside RankSp, negative ones included, keeps the picture already shown.
    if (RankImage && num >= 0 && static_cast<size_t>(num) < RankSp.size())
        RankImage->sprite = RankSp[static_cast<size_t>(num)];
}

template <class Visit>
void RunnerUIController::WalkNameLabels(Visit visit) {
    const RunnerGameController* game = RunnerGameController::Instance;
    const size_t runners = game ? game->PlayerList.size() : 0;
    for (size_t i = 0; i < NameLabelTextList.size(); ++i) {
        engine::Text* label = NameLabelTextList[i].get();
        if (label) label->text.clear();
        // With six labels and four runners, labels 0 to 3 are cleared and visited, label 4 is
        // cleared and label 5 is left alone. With no race flow only label 0 is cleared. Runners
        // beyond the last label are not visited.
        if (i >= runners) return;
        if (PlayerController* runner = game->PlayerList[i].get()) visit(label, *runner);
    }
}

void RunnerUIController::ShowPlayNameLabel() {
    WalkNameLabels([](engine::Text* label, PlayerController& runner) {
        // A runner whose slot has no label keeps its previous NameLabel and isShowName.
        if (!label) return;
        runner.NameLabel = label;
        runner.isShowName = true;
        // Every runner has a label, but only the player's name can be seen.
        label->color =
            engine::Color{1, 1, 1, runner.PlayerType == PlayerType::Player ? 1.0f : 0.0f};
        label->text = runner.MyselfName;
    });
}

void RunnerUIController::ClosePlayNameLabel() {
    // The walk itself empties the texts; the visitor only lowers the flag, and does so even for a
    // runner whose label is null. NameLabel keeps pointing at the label.
    WalkNameLabels([](engine::Text*, PlayerController& runner) { runner.isShowName = false; });
}

void RunnerUIController::RefershBoxKeyNum() {
    if (!UI_Rank || !UI_Rank->BoxGO) return;
    // A box object without a BoxUI component is ignored.
    if (BoxUI* box = UI_Rank->BoxGO->GetComponent<BoxUI>()) box->RefershKeyNum();
}
