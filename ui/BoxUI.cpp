#include "ui/BoxUI.h"

#include <string>

#include "ads/AllAdSDKCommonTools.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Box.h"

ENGINE_REGISTER_COMPONENT(BoxUI);

void BoxUI::Reflect(engine::FieldVisitor& v) {
    v.Field("BoxCloseBtn", BoxCloseBtn);
    v.Field("BoxGetKeyBtn", BoxGetKeyBtn);
    v.Field("KeysNum", KeysNum);
    v.Field("allBoxItem", allBoxItem);
}

void BoxUI::Start() {
    WireButtons();
    // The listener goes with this component: the notification is a static list.
    AllAdSDKCommonTools::OnHandleUserEarnedReward().AddListener(*this, [this] { RewardViewEnd(); });
}

void BoxUI::WireButtons() {
    // Listeners hold the panel by Ref: a button may outlive it.
    const engine::Ref<BoxUI> self(this);
    const auto wire = [&self](const engine::Ref<engine::Button>& button, void (BoxUI::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    wire(BoxCloseBtn, &BoxUI::CloseBox);
    if (BoxCloseBtn) engine::KeyShortcut::Bind(*BoxCloseBtn->gameObject(), engine::KeyCode::Escape);
    wire(BoxGetKeyBtn, &BoxUI::GetKeyBtnClick);
}

void BoxUI::Refersh() {
    RunnerGameController* game = RunnerGameController::Instance;
    if (!game) return;
    game->BoxKeys = kKeysPerGrant;
    game->UseBoxKeys = 0;
    isBoxWatchAD = false;  // a fresh deal owes nothing to a video asked for before it
    for (const engine::Ref<UI_Box>& card : allBoxItem)
        if (card) card->Refersh();
    RefershLocks();
    RefershKeyNum();
}

void BoxUI::RefershLocks() {
    const int keys = RunnerGameController::Instance ? RunnerGameController::Instance->BoxKeys : 0;
    for (size_t i = 0; i < allBoxItem.size(); ++i)
        if (allBoxItem[i]) allBoxItem[i]->RefershIsCanLock(static_cast<int>(i) < keys);
}

void BoxUI::RefershKeyNum() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (KeysNum && game) KeysNum->text = std::to_string(game->BoxKeys - game->UseBoxKeys);
}

void BoxUI::CloseBox() {
    isBoxWatchAD = false;  // a video still on screen grants nothing once the box is left
    if (RunnerUIController::Instance) RunnerUIController::Instance->Click_ReplayBtn();
    gameObject()->SetActive(false);
}

void BoxUI::GetKeyBtnClick() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!game || game->BoxKeys >= kMaxKeys) return;
    if (AllAdSDKCommonTools::IsCanShowRewardView()) {
        isBoxWatchAD = true;
        AllAdSDKCommonTools::ShowRewardedVideo(kRewardRequester);  // keys come in RewardViewEnd
        return;
    }
    if (RunnerUIController* hud = RunnerUIController::Instance)
        hud->ShowMessageBeside(BoxGetKeyBtn ? BoxGetKeyBtn->gameObject() : nullptr);
    AllAdSDKCommonTools::InitRewardView();  // fresh slots start loading
}

void BoxUI::RewardViewEnd() {
    // Every listener hears every video close (the HUD's too); grant keys only for a
    // video this panel asked for.
    RunnerGameController* game = RunnerGameController::Instance;
    if (!isBoxWatchAD || AllAdSDKCommonTools::RewardRequester() != kRewardRequester || !game)
        return;
    isBoxWatchAD = false;
    game->BoxKeys += kKeysPerGrant;
    // Opened cards stay open: their isLock refuses a second opening.
    RefershLocks();
    RefershKeyNum();
}
