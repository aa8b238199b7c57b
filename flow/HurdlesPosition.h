#pragma once
// A row marker of a level layout. At its scene start (once, right after the layout
// is created) it fills its place: on a normal level with the hurdle group of its
// style, whose jump region gets the marker's nowPos (and, for Type_000, is moved
// back by Row) and whose hurdle is registered in the race flow controller's
// HurdleList; on a gold level with a random gold pattern, which nothing registers.
//
// Reads RunnerLoadController::Instance (no loader: a normal level) and appends to
// RunnerGameController::Instance when there is one. A missing template logs one
// error line and leaves the row empty.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Prefab.h"
#include "flow/HurlesStyle.h"
#include "race/JumpRegion.h"

class HurdleParent;

class HurdlesPosition : public engine::Component {
  public:
    // Set on the marker in the layout; anything but Type_000 reads Type_001 once placed.
    HurlesStyle nowStyle = HurlesStyle::Type_001;
    // Copied into the group's jump region.
    Pos nowPos = Pos::None;
    // Resource path formats: the style padded to three digits, the gold pattern 1 or 2.
    static inline std::string LoadHurdlesPath = "langanyangshi/Kualan{0}";
    static inline std::string LoadGoldPath = "langanyangshi/KuaLanGoldType{0}";
    // Row number of the marker; moves the jump region of a Type_000 group back.
    int Row = 0;

  private:
    std::shared_ptr<engine::Prefab> temp;
    // The hurdle group placed here; set once the marker has been filled.
    engine::Ref<engine::GameObject> go;

  public:
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    // How far (along the region's local z) a Type_000 group's jump region moves back
    // for a row: 0.2 × row up to row 1, 0.4 × row from row 2.
    static float RegionShift(int row);
    void PlaceGold();
    void PlaceHurdles();
    // A child of the marker, put at its local position zero, scale one.
    static void Seat(engine::GameObject& placed);
    void Link(HurdleParent& group) const;
};
