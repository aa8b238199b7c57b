#pragma once

namespace engine {

// Easing curves for tweens; OutQuad is the default (fast start, soft landing).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// Eased progress for linear progress t in [0, 1]; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

}  // namespace engine
