#include "engine/input/Input.h"

namespace engine {

std::array<Input::KeyState, Input::kKeyCount> Input::keys_{};

void Input::BeginFrame() {
    position_ = queuedPosition_;
    pressedThisFrame_ = queuedPress_;
    releasedThisFrame_ = queuedRelease_;
    if (queuedPress_) held_ = true;
    if (queuedRelease_) held_ = false;
    queuedPress_ = queuedRelease_ = false;
    for (KeyState& key : keys_) {
        key.pressedThisFrame = key.queuedPress;
        key.releasedThisFrame = key.queuedRelease;
        if (key.queuedPress) key.held = true;
        if (key.queuedRelease) key.held = false;
        key.queuedPress = key.queuedRelease = false;
    }
}

void Input::Reset() {
    position_ = queuedPosition_ = {0, 0};
    held_ = pressedThisFrame_ = releasedThisFrame_ = false;
    queuedPress_ = queuedRelease_ = false;
    keys_ = {};
}

}  // namespace engine
