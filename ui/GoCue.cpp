/*
 * Detects the start of a race by comparing GameStart with its value in the previous frame, then
 * plays the cue from a clock of its own.
 */
#include "ui/GoCue.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/RunnerGameController.h"

ENGINE_REGISTER_COMPONENT(GoCue);

void GoCue::Reflect(engine::FieldVisitor& v) {
    v.Field("cue", cue);
}

void GoCue::Update() {
    const bool raceOn = RunnerGameController::Instance && RunnerGameController::Instance->GameStart;
    if (raceOn && !raceWasOn_) elapsed_ = 0;
    raceWasOn_ = raceOn;
    if (!cue) return;
    if (elapsed_ >= kSeconds) {
        if (cue->activeSelf()) cue->SetActive(false);
        return;
    }
    // Played before the clock advances, so the first frame shows the full 1.8 scale.
    Play(elapsed_);
    elapsed_ += engine::Time::unscaledDeltaTime();
}

void GoCue::Play(float elapsed) {
    if (!cue->activeSelf()) cue->SetActive(true);
    const float pop =
        engine::Evaluate(engine::Ease::OutQuad, std::min(1.0f, elapsed / kPopSeconds));
    const float scale = kPopScale + (1 - kPopScale) * pop;
    cue->transform()->SetLocalScale({scale, scale, 1});
    // Alpha stays 1 until 0.5 s, since (0.9 - 0.5) / 0.4 = 1; at 0.7 s it is 0.5.
    if (auto* fade = cue->GetComponent<engine::CanvasGroup>())
        fade->alpha = std::clamp((kSeconds - elapsed) / kFadeSeconds, 0.0f, 1.0f);
}
