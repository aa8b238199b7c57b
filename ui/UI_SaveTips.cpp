/*
 * Asks the preference store for a failure every frame and shows the note on the first one.
 */
#include "ui/UI_SaveTips.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UI_SaveTips);

void UI_SaveTips::Reflect(engine::FieldVisitor& v) {
    v.Field("saveTips", saveTips);
}

void UI_SaveTips::Update() {
    // An empty SaveFailure means nothing has failed. Once shown is set, the store is not asked
    // again.
    if (shown || !saveTips || engine::PlayerPrefs::Store().SaveFailure().empty()) return;
    shown = true;
    saveTips->gameObject()->SetActive(true);
}

void UI_SaveTips::OnEnable() {
    // The ready screen is back: the note was seen the last time.
    if (shown && saveTips) saveTips->gameObject()->SetActive(false);
}
