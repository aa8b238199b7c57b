/*
 * Watches, frame by frame, whether the first runner in the finish order stands at winnerPos.
 * Update turns that into a single burst: arrival shows the confetti, plays its emitters and
 * restarts a timer, which later stops them and hides the object. No second burst starts until
 * WinnerOnTop has been false in between.
 */
#include "flow/PodiumCelebration.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"

ENGINE_REGISTER_COMPONENT(PodiumCelebration);

namespace {
constexpr float kOnTheSpot = 0.05f;  // metres
}

void PodiumCelebration::Reflect(engine::FieldVisitor& v) {
    v.Field("Confetti", Confetti);
    v.Field("winnerPos", winnerPos);
}

bool PodiumCelebration::WinnerOnTop() const {
    const RunnerGameController* game = RunnerGameController::Instance;
    // An emptied finish order counts as not on top, which rearms the burst for the next race.
    if (!game || game->RankList.empty() || !game->RankList.front()) return false;
    const engine::Vector3 at = game->RankList.front()->transform()->position();
    return glm::distance(at, winnerPos) < kOnTheSpot;
}

void PodiumCelebration::SetEmitting(bool on) {
    for (engine::ParticleSystem* emitter :
         Confetti->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (on)
            emitter->Play();
        else
            emitter->Stop();
    }
}

void PodiumCelebration::Update() {
    if (!Confetti) return;
    const bool onTop = WinnerOnTop();
    if (onTop && !celebrated_) {
        Confetti->SetActive(true);
        SetEmitting(true);
        shownFor_ = 0;
    }
    celebrated_ = onTop;
    if (!Confetti->activeSelf()) return;
    const float before = shownFor_;
    shownFor_ += engine::Time::deltaTime();
    // True only on the frame that crosses the limit: going from 0.49 s to 0.51 s stops the
    // emitters, going from 0.51 s to 0.53 s does not.
    if (before < kBurstSeconds && shownFor_ >= kBurstSeconds) SetEmitting(false);
    if (shownFor_ >= kShownSeconds) Confetti->SetActive(false);
}
