/*
 * Chooses a prefab by the level kind, instantiates it under the marker and seats it there; hurdle
 * groups are then linked to the race. Only the hurdle path stores go, which Start tests to refuse
 * a second filling. Link appends to the flow controller's HurdleList, so that controller must
 * already be published for the hurdle to be recorded.
 */
#include "flow/HurdlesPosition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/services/Random.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/Hurdle.h"
#include "race/HurdleParent.h"

ENGINE_REGISTER_COMPONENT(HurdlesPosition);

namespace {
constexpr int kGoldPatterns = 2;
}

void HurdlesPosition::Reflect(engine::FieldVisitor& v) {
    v.Field("nowStyle", nowStyle);
    v.Field("nowPos", nowPos);
    v.Field("Row", Row);
}

void HurdlesPosition::Start() {
    if (go) {
        engine::Debug::LogError("跨栏已经被加载了一次");
        return;
    }
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    if (loader && loader->nowGuanQiaType == GuanQiaType::Gold_Type)
        PlaceGold();
    else
        PlaceHurdles();
}

void HurdlesPosition::PlaceGold() {
    // The upper bound is exclusive: Range(1, 3) gives 1 or 2.
    const int pattern = engine::Random::Range(1, kGoldPatterns + 1);
    const std::string path = engine::Format::Composite(LoadGoldPath, pattern);
    engine::GameObject* gold =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), transform());
    if (!gold) {
        engine::Debug::LogError(engine::Format::Composite("加载金币失败 路径:{0}", path));
        return;
    }
    Seat(*gold);
}

void HurdlesPosition::PlaceHurdles() {
    // Rewritten before the path is built: Type_003 becomes 1, is padded to 001 and loads
    // Kualan001.
    if (nowStyle != HurlesStyle::Type_000) nowStyle = HurlesStyle::Type_001;
    const std::string style = engine::Format::Composite("{0:D3}", static_cast<int>(nowStyle));
    temp =
        engine::Resources::Load<engine::Prefab>(engine::Format::Composite(LoadHurdlesPath, style));
    go = engine::Instantiate(temp, transform());
    if (!go) {
        engine::Debug::LogError("加载失败");
        return;
    }
    Seat(*go);
    if (HurdleParent* group = go->GetComponent<HurdleParent>())
        Link(*group);
    else
        engine::Debug::LogError(
            engine::Format::Composite("跨栏缺少HurdleParent: {0}", temp->file()));
}

// Overrides the position and scale the prefab's root was saved with; its rotation is left alone.
void HurdlesPosition::Seat(engine::GameObject& placed) {
    engine::Transform* node = placed.transform();
    node->SetLocalPosition(engine::Vector3(0, 0, 0));
    node->SetLocalScale(engine::Vector3(1, 1, 1));
}

void HurdlesPosition::Link(HurdleParent& group) const {
    // Region and handle are tested apart, so a group lacking one still has the other linked.
    if (JumpRegion* region = group.region.get()) {
        region->pos = nowPos;
        if (nowStyle == HurlesStyle::Type_000) {
            engine::Transform* node = region->transform();
            engine::Vector3 local = node->localPosition();
            // Relative to the region's own place in the group: z 1 in row 3 becomes 1 - 1.2 =
            // -0.2.
            local.z -= RegionShift(Row);
            node->SetLocalPosition(local);
        }
    }
    if (group.nowHandle && RunnerGameController::Instance)
        RunnerGameController::Instance->HurdleList.push_back(group.nowHandle->gameObject());
}

// The factor applies to the whole row number, so row 1 gives 0.2 and row 2 jumps to 0.8. Row 0
// gives no shift, and a negative row would shift the other way.
float HurdlesPosition::RegionShift(int row) {
    return (row <= 1 ? 0.2f : 0.4f) * static_cast<float>(row);
}
