/*
 * Derives the picture from the total time since enabling instead of stepping a counter, so a long
 * frame skips pictures and keeps the pace.
 */
#include "engine/ui/SpriteCycle.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteCycle);

void SpriteCycle::Reflect(FieldVisitor& visitor) {
    visitor.Field("frames", frames);
    visitor.Field("framesPerSecond", framesPerSecond);
}

void SpriteCycle::OnEnable() {
    elapsed_ = 0;
    ShowFrame();
}

void SpriteCycle::Update() {
    elapsed_ += Time::unscaledDeltaTime();
    ShowFrame();
}

void SpriteCycle::ShowFrame() {
    Image* image = gameObject()->GetComponent<Image>();
    // With an empty list the modulo below would have a zero divisor and give no valid index.
    if (!image || frames.empty() || framesPerSecond <= 0) return;
    // At 12 per second, 1.5 s gives 18, which among 5 frames is index 3.
    const double cycles = std::floor(static_cast<double>(elapsed_) * framesPerSecond);
    image->sprite =
        frames[static_cast<size_t>(std::fmod(cycles, static_cast<double>(frames.size())))];
}

}  // namespace engine
