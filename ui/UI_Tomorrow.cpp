/*
 * Counts down to a one-time gift and hands it over when the player taps. The moment it falls due
 * (supTime) is kept in saved progress, so the wait goes on between launches, while downTime is the
 * remainder that Update works out from the clock. ReceiveBtnClick relies on that same downTime and
 * on the shop item FindReward picked at scene start, so the shop strips must hold their items by
 * then.
 */
#include "ui/UI_Tomorrow.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/services/Clock.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/ShopPreview.h"
#include "shop/UI_Item.h"
#include "ui/GameSound.h"

ENGINE_REGISTER_COMPONENT(UI_Tomorrow);

void UI_Tomorrow::Reflect(engine::FieldVisitor& v) {
    v.Field("tomorrowPrefab", tomorrowPrefab);
    v.Field("skinScroll", skinScroll);
    v.Field("wingScroll", wingScroll);
    v.Field("closeBtn", closeBtn);
    v.Field("receiveBtn", receiveBtn);
    v.Field("receiveText", receiveText);
    v.Field("receivedTips", receivedTips);
}

void UI_Tomorrow::Start() {
    ReadRewardTime();
    if (receiveBtn) receiveBtn->onClick.AddListener([this] { ReceiveBtnClick(); });
    if (closeBtn) {
        closeBtn->onClick.AddListener([this] { CloseBtnClick(); });
        engine::KeyShortcut::Bind(*closeBtn->gameObject(), engine::KeyCode::Escape);
    }
    FindReward(kGiftType, kGiftPosition);
}

void UI_Tomorrow::Update() {
    // Ownership is tested before the time, so a gift already owned shows as received even while
    // the countdown would still be running.
    if (GiftOwned()) {
        ShowReceived();
        return;
    }
    if (!receiveText) return;
    // Once below zero, downTime is no longer recomputed, so setting the device clock back does not
    // restart the wait while this component lives. Exactly zero is not yet due.
    if (downTime < engine::TimeSpan()) {
        receiveText->text = kReceiveText;
        return;
    }
    // Taken afresh from the fixed due time, not reduced frame by frame, so time spent with the
    // panel closed counts too. With 1:00:00 left the label gets hour 0 and minute 59.
    downTime = supTime - engine::Clock::Now();
    // The clock counts whole seconds and now lies somewhere inside the current one, so
    // the time truly left is just under downTime; the label floors that.
    const engine::TimeSpan left = downTime - engine::TimeSpan::FromSeconds(1);
    hour = left.Hours();
    minute = left.Minutes();
    receiveText->text = engine::Format::Composite(kCountdownFormat, hour, minute);
}

void UI_Tomorrow::ReceiveBtnClick() {
    // The ownership test keeps a second tap from granting the gift again; with no item found there
    // is nothing to give.
    if (!(downTime < engine::TimeSpan()) || !itemT || GiftOwned()) return;
    itemT->IsBuy();
    Sounds::Gift.Play();
    if (itemT->Type == ItemInfo::kSkin) {
        GameData::AddSkin(itemT->Index);
    } else if (itemT->Type == ItemInfo::kWing) {
        GameData::AddWing(itemT->Index);
    }
    ShowReceived();
}

void UI_Tomorrow::CloseBtnClick() {
    gameObject()->SetActive(false);
}

void UI_Tomorrow::FindReward(int type, int index) {
    if (tomorrowPrefab) ShopPreview::DestroyFirstChild(*tomorrowPrefab);
    const char* folder = nullptr;
    engine::Transform* strip = nullptr;
    if (type == ItemInfo::kWing) {
        folder = "Wing/";
        strip = wingScroll.get();
    } else if (type == ItemInfo::kSkin) {
        folder = "Player/";
        strip = skinScroll.get();
    }
    // In a strip of three items 2 is the last valid index. On a miss itemT keeps its value and the
    // preview stays empty, since the old model is already gone.
    if (!strip || index < 0 || index >= strip->childCount()) return;
    itemT = strip->GetChild(index)->gameObject()->GetComponent<UI_Item>();
    if (itemT && tomorrowPrefab) ShopPreview::Create(folder + itemT->Name, *tomorrowPrefab);
}

void UI_Tomorrow::ReadRewardTime() {
    if (const std::optional<std::string> saved = GameData::TomorrowRewardTime()) {
        if (const std::optional<engine::DateTime> time = engine::DateTime::Parse(*saved)) {
            supTime = *time;
            return;
        }
        engine::Debug::LogError(engine::Format::Composite("次日奖励时间无法读取：{0}", *saved));
    }
    // Reached on the first run, or when the saved text cannot be parsed; either way a full wait
    // starts and is stored at once. What ToString writes must stay readable by Parse, or each
    // launch would start the wait anew.
    supTime = engine::Clock::Now().AddHours(kRewardHours);
    GameData::SetTomorrowRewardTime(supTime.ToString());
}

bool UI_Tomorrow::GiftOwned() const {
    return itemT && SkinWingCatalogue::IsOwned(itemT->Type, itemT->Index);
}

// Update calls this every frame while the gift is owned, so each step here must bear repeating.
void UI_Tomorrow::ShowReceived() {
    if (receiveText) receiveText->text = kReceivedText;
    if (receiveBtn) receiveBtn->gameObject()->SetActive(false);
    if (receivedTips) receivedTips->SetActive(true);
}
