// State keys and driver conditions of the shop window and the next-day panel.
//   shop           {skin, wing, name, price, buy_enabled, mark}: the shop window's
//                  centred skin index and centred wing carousel index (-1 until its
//                  carousel first centres one), the name and price labels of the carousel
//                  on show (the skin carousel's while neither panel is shown), whether
//                  that carousel's buy button is on screen and usable, and the text of
//                  its mark when the mark is on screen (null otherwise). Left out when the
//                  scene has no shop window.
//   tomorrow_text  the next-day panel's button label; left out without the panel.
//   shop, tomorrow (conditions) the shop window / the next-day panel is on screen.
// The window and the panel are found in the scene even before their first showing,
// which is when they are created.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/driver/DriverConditions.h"
#include "app/driver/StateReport.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "shop/UI_Buy.h"
#include "shop/UI_ScrollSkin.h"
#include "shop/UI_ScrollWing.h"
#include "shop/UI_Shop.h"
#include "ui/UI_Tomorrow.h"

namespace {

using Json = std::optional<nlohmann::json>;

// The first live component of that type in the current world, in creation order.
template <class T>
T* FindInScene() {
    const engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (const auto& object : world->objects())
        if (!object->destroyed())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

bool Shown(const engine::GameObject* object) {
    return object && engine::EventSystem::IsShown(*object);
}

std::string TextOf(const engine::Ref<engine::Text>& label) {
    return label ? label->text : std::string();
}

// The labels and buy panel of one carousel.
template <class Carousel>
nlohmann::json Describe(const Carousel* carousel) {
    nlohmann::json shown = {{"name", ""}, {"price", ""}, {"buy_enabled", false}, {"mark", nullptr}};
    if (!carousel) return shown;
    shown["name"] = TextOf(carousel->nameText);
    shown["price"] = TextOf(carousel->priceText);
    const UI_Buy* panel =
        carousel->buyBtn ? carousel->buyBtn->template GetComponent<UI_Buy>() : nullptr;
    if (!panel) return shown;
    shown["buy_enabled"] =
        panel->buyBtn && Shown(panel->buyBtn->gameObject()) && panel->buyBtn->IsInteractable();
    if (panel->purchased && Shown(panel->purchased->gameObject()))
        shown["mark"] = panel->purchased->text;
    return shown;
}

template <class Carousel>
const Carousel* CarouselIn(const engine::Ref<engine::GameObject>& panel) {
    return panel ? panel->GetComponentInChildren<Carousel>(true) : nullptr;
}

Json ShopKey() {
    const UI_Shop* shop = FindInScene<UI_Shop>();
    if (!shop) return std::nullopt;
    const bool wingsOnShow = shop->wing && shop->wing->activeInHierarchy();
    nlohmann::json state = wingsOnShow ? Describe(CarouselIn<UI_ScrollWing>(shop->wing))
                                       : Describe(CarouselIn<UI_ScrollSkin>(shop->skin));
    state["skin"] = shop->skinIndex;
    state["wing"] = shop->wingIndex;
    return state;
}

Json TomorrowTextKey() {
    const UI_Tomorrow* panel = FindInScene<UI_Tomorrow>();
    if (!panel) return std::nullopt;
    return TextOf(panel->receiveText);
}

bool ShopShown() {
    const UI_Shop* shop = FindInScene<UI_Shop>();
    return shop && Shown(shop->gameObject());
}

bool TomorrowShown() {
    const UI_Tomorrow* panel = FindInScene<UI_Tomorrow>();
    return panel && Shown(panel->gameObject());
}

const StateReport::Registration kShop{"shop", ShopKey};
const StateReport::Registration kTomorrowText{"tomorrow_text", TomorrowTextKey};
const DriverConditions::Registration kShopCondition{"shop", ShopShown};
const DriverConditions::Registration kTomorrowCondition{"tomorrow", TomorrowShown};

}  // namespace
