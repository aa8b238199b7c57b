/*
 * AddCoin and ReCoin both save the new total first and redraw the label from the saved value last,
 * so the label shows what was stored. A payment sets off its popup, sound and coins in between.
 */
#include "ui/UI_Coin.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Saturating.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "ui/GameSound.h"
#include "ui/UI_CoinAdd.h"
#include "ui/UI_CoinFly.h"

ENGINE_REGISTER_COMPONENT(UI_Coin);

UI_Coin::~UI_Coin() {
    CoinInstance.Unpublish(this);
}

void UI_Coin::Reflect(engine::FieldVisitor& v) {
    v.Field("coinText", coinText);
}

void UI_Coin::Awake() {
    CoinInstance.Publish(this);
}

void UI_Coin::Start() {
    ShowTotal();
}

void UI_Coin::AddCoin(int num, bool isGoldLevel) {
    // With 2,147,483,600 saved, paying 100 stores 2,147,483,647, while the popup still reads +100.
    GameData::SetGold(engine::SaturatingAdd(GameData::Gold(), num));
    if (UI_CoinAdd::AddInstance) UI_CoinAdd::AddInstance->Show(num);
    Sounds::Coin.Play();
    if (UI_CoinFly* fly = UI_CoinFly::FlyInstance) {
        if (isGoldLevel) {
            fly->FlyLoop();
        } else {
            fly->Fly();
        }
    }
    ShowTotal();
}

void UI_Coin::ReCoin(int num) {
    GameData::SetGold(engine::SaturatingSubtract(GameData::Gold(), num));
    ShowTotal();
}

void UI_Coin::ShowTotal() {
    if (coinText) coinText->text = std::to_string(GameData::Gold());
}
