/*
 * Refersh deals a card, RefershIsCanLock says whether a tap may open it, and a tap runs Open,
 * which pays the gold and then reports the used key. Two flags gate that path: canLock must be
 * true and isLock false.
 */
#include "ui/UI_Box.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/services/Random.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "ui/GameSound.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Coin.h"

ENGINE_REGISTER_COMPONENT(UI_Box);

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UI_Box::Reflect(engine::FieldVisitor& v) {
    v.Field("ZhengMianGo", ZhengMianGo);
    v.Field("GoldNumText", GoldNumText);
    v.Field("GoldNum", GoldNum);
    v.Field("BeiMianGO", BeiMianGO);
    v.Field("Lock", Lock);
    v.Field("canLock", canLock);
    v.Field("isLock", isLock);
}

void UI_Box::OnPointerClick(engine::PointerEventData& /*data*/) {
    Open();
}

void UI_Box::Refersh() {
    ShowFront(false);
    // The upper bound is exclusive, hence the + 1: the draw can reach 10, so a card holds at most
    // 5 × 10 = 50.
    GoldNum = kGoldStep * engine::Random::Range(1, kMaxSteps + 1);
    if (GoldNumText) GoldNumText->text = std::to_string(GoldNum);
    isLock = false;
}

void UI_Box::RefershIsCanLock(bool isCanLock) {
    SetShown(Lock, !isCanLock);
    canLock = isCanLock;
}

void UI_Box::Open() {
    // isLock stays set until the next Refersh, so an opened card cannot pay twice even if
    // RefershIsCanLock(true) reaches it again.
    if (isLock || !canLock) return;
    ShowFront(true);
    Sounds::CardFlip.Play();
    canLock = false;
    if (UI_Coin::CoinInstance) UI_Coin::CoinInstance->AddCoin(GoldNum, false);
    isLock = true;
    // Counted before the HUD refresh below, so a refresh that reads UseBoxKeys sees this card's
    // key as spent.
    if (RunnerGameController::Instance) RunnerGameController::Instance->UseBoxKeys += 1;
    if (RunnerUIController::Instance) RunnerUIController::Instance->RefershBoxKeyNum();
}

void UI_Box::ShowFront(bool front) {
    SetShown(ZhengMianGo, front);
    SetShown(BeiMianGO, !front);
}
