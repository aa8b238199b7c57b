#pragma once
// The game's sound: one-shot clips and one music track by resource path
// ("Audio/Jump"), a master mute, and a pause that follows the application's.
//
// Sound needs an output: a front end with an audio device attaches its mixer.
// Until one is attached every play request does nothing (no clip is even loaded),
// so a headless run stays silent and as fast as before; mute, pause and the current
// music are still remembered and handed to a mixer when it is attached. Clips load
// on first use and stay loaded for the process, because a mixer may still be reading
// them. Game's thread only.
#include <string>
#include <string_view>

namespace engine {

class AudioMixer;

class Audio {
  public:
    // volume scales the clip (1 as made).
    static void PlayOneShot(std::string_view path, float volume = 1.0f);
    // Loops `path`; asking again for the track already playing leaves it running.
    static void PlayMusic(std::string_view path, float volume = 1.0f);
    static void StopMusic();
    static const std::string& music() { return musicPath_; }

    static void SetMuted(bool muted);
    static bool Muted() { return muted_; }
    // The application lost or regained focus (window hidden, page in the background).
    static void SetPaused(bool paused);
    static bool Paused() { return paused_; }

    // The front end's output, or null to detach it (before the mixer is destroyed).
    static void Attach(AudioMixer* mixer);
    static bool HasOutput() { return mixer_ != nullptr; }
    // With no output attached, says in the log that the game is silent: once, and once
    // more after an output has been detached.
    static void ReportSilence();

  private:
    static inline AudioMixer* mixer_ = nullptr;
    static inline bool muted_ = false;
    static inline bool paused_ = false;
    static inline bool silenceReported_ = false;
    static inline std::string musicPath_;
    static inline float musicVolume_ = 1.0f;
};

}  // namespace engine
