#pragma once
// A panel that opens with a short grow and fade each time it is shown: from
// fromScale and fromAlpha to its own scale and full colour over duration seconds of
// real time, easing out. The panel and its buttons can be hit from the first frame
// (the rectangles only grow about their centres), so no timed input waits for it.
// Hiding it mid-way puts it back at rest.
#include "engine/core/MathTypes.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class PanelOpen : public CanvasGroup {
  public:
    float duration = 0.2f;
    float fromScale = 0.88f;
    float fromAlpha = 0.2f;

    bool opening() const { return elapsed_ < duration; }

    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Show(float progress);

    Vector3 scaleAtRest_{1, 1, 1};
    float elapsed_ = 0;
};

}  // namespace engine
