/*
 * Drives scale and alpha from one progress value: enabling restarts it at 0, frames advance it,
 * and disabling jumps it to 1.
 */
#include "engine/ui/PanelOpen.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PanelOpen);

void PanelOpen::Reflect(FieldVisitor& visitor) {
    visitor.Field("duration", duration);
    visitor.Field("fromScale", fromScale);
    visitor.Field("fromAlpha", fromAlpha);
}

void PanelOpen::Awake() {
    // Show multiplies this scale, so it must be read before the first call shrinks the node.
    scaleAtRest_ = transform()->localScale();
}

void PanelOpen::OnEnable() {
    elapsed_ = 0;
    Show(0);
}

void PanelOpen::OnDisable() {
    elapsed_ = duration;
    Show(1);
}

void PanelOpen::Update() {
    if (!opening()) return;
    elapsed_ += Time::unscaledDeltaTime();
    Show(duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f);
}

void PanelOpen::Show(float progress) {
    const float eased = Evaluate(Ease::OutQuad, progress);
    // Halfway, OutQuad gives 0.75: with the default fields alpha is 0.8 and the scale 0.97 of
    // rest.
    alpha = fromAlpha + (1 - fromAlpha) * eased;
    transform()->SetLocalScale(scaleAtRest_ * (fromScale + (1 - fromScale) * eased));
}

}  // namespace engine
