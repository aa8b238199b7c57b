#pragma once
// The level bar of the ready panel: five labels with the level numbers of the current
// block of five (1-5, 6-10, ...) and a slider that fills a fifth per level. The fill
// creeps towards its target by 0.01 a frame and never moves down; when it reaches
// exactly 1 (the slider clamps, so the step that passes 1 lands on it) the bar
// empties. Entering a new block (level 6, 11, ...) sets the target to 1 so the bar
// fills to its end before it empties. Published in LevelInstance from its creation
// step until it is destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class UI_Level : public engine::Component {
  public:
    static inline engine::Published<UI_Level> LevelInstance;
    static constexpr float kFillStep = 0.01f;
    static constexpr int kBlockSize = 5;

    // Range 0 to 1.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> WingBtn;
    engine::Ref<engine::Button> BoxBtn;
    // The first five show the block's level numbers in order.
    std::vector<engine::Ref<engine::Text>> planTips;

  private:
    float tpValue = 0.0f;
    // From scene start until the first LevelUp after it.
    bool isInit = false;

  public:
    ~UI_Level() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Recomputes the fill target from the saved level and, at scene start or on the
    // first level of a block, the labels. Called at scene start and by UI_Rank::CloseAll
    // on every return to the ready panel.
    void LevelUp();
    // Wired to the bar's buttons; they have no effect.
    void OnWingBtnClick();
    void OnBoxBtnClick();

    // One frame of fill: +kFillStep while below the target; at exactly 1 the slider
    // and the target go back to 0. Shared with the experience bar.
    static void FillStep(engine::Slider& bar, float& target);

  private:
    void ShowBlockOf(int level);
};
