#include "ui/UI_Level.h"

#include <cstdint>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"

ENGINE_REGISTER_COMPONENT(UI_Level);

UI_Level::~UI_Level() {
    LevelInstance.Unpublish(this);
}

void UI_Level::Reflect(engine::FieldVisitor& v) {
    v.Field("slider", slider);
    v.Field("WingBtn", WingBtn);
    v.Field("BoxBtn", BoxBtn);
    v.Field("planTips", planTips);
}

void UI_Level::Awake() {
    LevelInstance.Publish(this);
}

void UI_Level::Start() {
    // The listeners die with this component: the buttons may outlive it.
    const engine::Ref<UI_Level> self(this);
    if (WingBtn)
        WingBtn->onClick.AddListener([self] {
            if (self) self->OnWingBtnClick();
        });
    if (BoxBtn)
        BoxBtn->onClick.AddListener([self] {
            if (self) self->OnBoxBtnClick();
        });
    isInit = true;
    LevelUp();
}

void UI_Level::LevelUp() {
    const int level = GameData::Level();
    // C++'s % takes the sign of the dividend: level 0 gives -0.2, an empty bar.
    tpValue = static_cast<float>((level - 1) % kBlockSize) / kBlockSize;
    if (tpValue == 0 && level >= 2 && !isInit) tpValue = 1;
    if (level % kBlockSize == 1 || isInit) {
        // At scene start the level may be anywhere in its block; later only a block's
        // first level changes the labels.
        ShowBlockOf(isInit ? level - 1 : level);
        isInit = false;
    }
}

void UI_Level::ShowBlockOf(int n) {
    // Wide: the block of the highest level runs past the 32-bit range.
    const int64_t first = int64_t{n} - n % kBlockSize + 1;
    for (size_t i = 0; i < planTips.size() && i < static_cast<size_t>(kBlockSize); ++i)
        if (planTips[i]) planTips[i]->text = std::to_string(first + static_cast<int64_t>(i));
}

void UI_Level::OnWingBtnClick() {}

void UI_Level::OnBoxBtnClick() {}

void UI_Level::Update() {
    if (slider) FillStep(*slider, tpValue);
}

void UI_Level::FillStep(engine::Slider& bar, float& target) {
    if (bar.value() < target) bar.SetValue(bar.value() + kFillStep);
    if (bar.value() == 1) {
        bar.SetValue(0);
        target = 0;
    }
}
