/*
 * Connects the ready screen's buttons to the windows they open. The handlers only show those
 * windows; nothing here hides them again.
 */
#include "ui/UI_Ready.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "shop/UI_ScrollSkin.h"
#include "shop/UI_ScrollWing.h"

ENGINE_REGISTER_COMPONENT(UI_Ready);

void UI_Ready::Reflect(engine::FieldVisitor& v) {
    v.Field("toolBtn", toolBtn);
    v.Field("shopBtn", shopBtn);
    v.Field("shopBg", shopBg);
    v.Field("tomorrowBtn", tomorrowBtn);
    v.Field("tomorrowBg", tomorrowBg);
}

void UI_Ready::Start() {
    if (toolBtn) toolBtn->onClick.AddListener([this] { OnToolBtnClick(); });
    if (shopBtn) shopBtn->onClick.AddListener([this] { OnShopBtnClick(); });
    if (tomorrowBtn) tomorrowBtn->onClick.AddListener([this] { OnTomorrowBtnClick(); });
}

void UI_Ready::OnToolBtnClick() {}

void UI_Ready::OnShopBtnClick() {
    // The first showing creates the window and its skin carousel.
    if (shopBg) shopBg->SetActive(true);
    // Looked up only after shopBg is active, because that first showing is what creates the
    // carousel. Read earlier, SkinInstance could still be null on the first click and Init would
    // be missed.
    if (UI_ScrollSkin* skins = UI_ScrollSkin::SkinInstance) skins->Init();
    if (UI_ScrollWing* wings = UI_ScrollWing::WingInstance) wings->Init();
}

void UI_Ready::OnTomorrowBtnClick() {
    if (tomorrowBg) tomorrowBg->SetActive(true);
}
