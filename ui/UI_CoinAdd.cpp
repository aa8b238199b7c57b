#include "ui/UI_CoinAdd.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UI_CoinAdd);

UI_CoinAdd::~UI_CoinAdd() {
    AddInstance.Unpublish(this);
}

void UI_CoinAdd::Reflect(engine::FieldVisitor& v) {
    v.Field("addText", addText);
}

void UI_CoinAdd::Awake() {
    AddInstance.Publish(this);
    Hide();
}

void UI_CoinAdd::Show(int coin) {
    gameObject()->SetActive(true);
    if (addText) addText->text = "+" + std::to_string(coin);
    // A delayed call outlives the object's deactivation (and dies with this component),
    // so the hide of every Show fires.
    Invoke("Hide", kShowSeconds, [this] { Hide(); });
}

void UI_CoinAdd::Hide() {
    gameObject()->SetActive(false);
}
