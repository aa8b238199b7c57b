#pragma once
// The primary pointer (first touch, or the left mouse button), the few keys the
// game answers to, and the screen size. The platform or the scenario driver queues
// samples; the world latches them at the start of each frame, so every reader of one
// frame sees the same values.
#include <array>
#include <cstddef>

#include "engine/core/MathTypes.h"

namespace engine {

enum class KeyCode { Space, UpArrow, Escape };

class Input {
  public:
    // Pixels, origin bottom left.
    static Vector2 mousePosition() { return position_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && pressedThisFrame_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && releasedThisFrame_; }
    static bool GetMouseButton(int button) { return button == 0 && held_; }

    // Feeding side: what the pointer does before the next frame.
    static void QueueMove(Vector2 position) { queuedPosition_ = position; }
    static void QueuePress(Vector2 position) {
        queuedPosition_ = position;
        queuedPress_ = true;
    }
    static void QueueRelease(Vector2 position) {
        queuedPosition_ = position;
        queuedRelease_ = true;
    }

    static bool GetKeyDown(KeyCode key) { return keys_[Index(key)].pressedThisFrame; }
    static bool GetKeyUp(KeyCode key) { return keys_[Index(key)].releasedThisFrame; }
    static bool GetKey(KeyCode key) { return keys_[Index(key)].held; }
    static void QueueKey(KeyCode key, bool down) {
        (down ? keys_[Index(key)].queuedPress : keys_[Index(key)].queuedRelease) = true;
    }

    static void BeginFrame();
    static void Reset();

  private:
    struct KeyState {
        bool held = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool queuedPress = false;
        bool queuedRelease = false;
    };
    static constexpr std::size_t kKeyCount = 3;
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    static std::array<KeyState, kKeyCount> keys_;

    static inline Vector2 position_{0, 0};
    static inline Vector2 queuedPosition_{0, 0};
    static inline bool held_ = false;
    static inline bool pressedThisFrame_ = false;
    static inline bool releasedThisFrame_ = false;
    static inline bool queuedPress_ = false;
    static inline bool queuedRelease_ = false;
};

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine
