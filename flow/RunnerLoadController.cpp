#include "flow/RunnerLoadController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(RunnerLoadController);

RunnerLoadController::~RunnerLoadController() {
    if (Instance == this) Instance = nullptr;
}

void RunnerLoadController::Reflect(engine::FieldVisitor& v) {
    v.Field("nowGuanQiaType", nowGuanQiaType);
    v.Field("nowGameType", nowGameType);
    v.Field("GuideIndex", GuideIndex);
}

void RunnerLoadController::Awake() {
    Instance = this;
}

void RunnerLoadController::LoadPrefabs() {
    // The layout loading comes with the loader.
}

void RunnerLoadController::Init(bool /*isNext*/) {
    // The level kind and the NPC reload come with the loader.
}

void RunnerLoadController::GameOver() {
    // Saving the level step comes with the loader.
}
