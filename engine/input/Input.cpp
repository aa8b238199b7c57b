#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    position_ = queuedPosition_;
    pressedThisFrame_ = queuedPress_;
    releasedThisFrame_ = queuedRelease_;
    if (queuedPress_) held_ = true;
    if (queuedRelease_) held_ = false;
    queuedPress_ = queuedRelease_ = false;
}

void Input::Reset() {
    position_ = queuedPosition_ = {0, 0};
    held_ = pressedThisFrame_ = releasedThisFrame_ = false;
    queuedPress_ = queuedRelease_ = false;
}

}  // namespace engine
