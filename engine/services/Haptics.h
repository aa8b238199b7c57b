#pragma once
// A short buzz of the device, where it has one. The engine core cannot reach the
// hardware; a front end that can (the browser page) installs a vibrator. Without one,
// as on the desktop and headless, Vibrate does nothing. Game's thread only.
namespace engine {

class Haptics {
  public:
    using Vibrator = void (*)(int milliseconds);

    static void Vibrate(int milliseconds) {
        if (vibrator_) vibrator_(milliseconds);
    }
    // Null removes it.
    static void SetVibrator(Vibrator vibrator) { vibrator_ = vibrator; }

  private:
    static inline Vibrator vibrator_ = nullptr;
};

}  // namespace engine
