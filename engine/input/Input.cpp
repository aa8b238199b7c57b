/*
 * Moves queued pointer and key samples into the values one frame reads, through a hook registered
 * during static initialisation, so this code needs no explicit setup call.
 */
#include "engine/input/Input.h"

#include "engine/core/Session.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Every reader of one frame sees the same samples: the world latches them first.
const struct LatchEachFrame {
    LatchEachFrame() { World::AddFrameStartHook(&Input::BeginFrame); }
} kLatchEachFrame;

}  // namespace

Input::State& Input::state() {
    return Session::Current().Get<State>();
}

Screen::Size& Screen::state() {
    return Session::Current().Get<Size>();
}

void Input::BeginFrame() {
    State& s = state();
    s.position = s.queuedPosition;
    s.pressedThisFrame = s.queuedPress;
    s.releasedThisFrame = s.queuedRelease;
    // Press is applied before release: when both were queued for one frame, both edges read true
    // but held ends false, so nothing stays down.
    if (s.queuedPress) s.held = true;
    if (s.queuedRelease) s.held = false;
    s.queuedPress = s.queuedRelease = false;
    for (KeyState& key : s.keys) {
        key.pressedThisFrame = key.queuedPress;
        key.releasedThisFrame = key.queuedRelease;
        key.queuedPress = key.queuedRelease = false;
    }
}

void Input::Reset() {
    state() = State{};
}

}  // namespace engine
