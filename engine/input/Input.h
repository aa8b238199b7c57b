#pragma once
// The primary pointer (first touch, or the left mouse button), the few keys the
// game answers to, and the screen size. The platform or the scenario driver queues
// samples; the world latches them at the start of each frame, so every reader of one
// frame sees the same values. Pointer, keys and screen size belong to the current
// Session, so a relaunch starts with nothing held, on the screen its launcher sets.
#include <array>
#include <cstddef>

#include "engine/core/MathTypes.h"

namespace engine {

enum class KeyCode { Space, UpArrow, Escape };

class Input {
  public:
    // Pixels, origin bottom left.
    static Vector2 mousePosition() { return state().position; }
    static bool GetMouseButtonDown(int button) { return button == 0 && state().pressedThisFrame; }
    static bool GetMouseButtonUp(int button) { return button == 0 && state().releasedThisFrame; }
    static bool GetMouseButton(int button) { return button == 0 && state().held; }

    // Feeding side: what the pointer does before the next frame.
    static void QueueMove(Vector2 position) { state().queuedPosition = position; }
    static void QueuePress(Vector2 position) {
        state().queuedPosition = position;
        state().queuedPress = true;
    }
    static void QueueRelease(Vector2 position) {
        state().queuedPosition = position;
        state().queuedRelease = true;
    }

    static bool GetKeyDown(KeyCode key) { return Key(key).pressedThisFrame; }
    static bool GetKeyUp(KeyCode key) { return Key(key).releasedThisFrame; }
    static void QueueKey(KeyCode key, bool down) {
        (down ? Key(key).queuedPress : Key(key).queuedRelease) = true;
    }

    static void BeginFrame();
    // Nothing held or queued, the pointer at the origin: where a new session starts.
    static void Reset();

  private:
    struct KeyState {
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool queuedPress = false;
        bool queuedRelease = false;
    };
    static constexpr std::size_t kKeyCount = 3;
    // The pointer and keys of the current Session.
    struct State {
        std::array<KeyState, kKeyCount> keys{};
        Vector2 position{0, 0};
        Vector2 queuedPosition{0, 0};
        bool held = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool queuedPress = false;
        bool queuedRelease = false;
    };
    static State& state();
    static KeyState& Key(KeyCode key) { return state().keys[static_cast<std::size_t>(key)]; }
};

class Screen {
  public:
    // Logical pixels; the portrait reference screen until SetSize.
    struct Size {
        int width = 1080;
        int height = 1920;
    };
    static int width() { return state().width; }
    static int height() { return state().height; }
    static void SetSize(int width, int height) { state() = {width, height}; }

  private:
    // The current Session's screen.
    static Size& state();
};

}  // namespace engine
