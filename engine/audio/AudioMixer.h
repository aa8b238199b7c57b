#pragma once
// Sums up to kMaxVoices one-shot clips and one looping music track into interleaved
// stereo floats at AudioClip::kSampleRate.
//
// Two threads may use it: the game's thread calls Play, PlayMusic, StopMusic,
// SetMuted and SetPaused; one audio thread calls Mix (the platform's callback, or a
// test on the game's thread). Requests travel through a fixed ring that Mix drains,
// so Mix never allocates, locks or waits. A clip passed in must stay alive while the
// mixer may still play it (the Audio service keeps every clip it loads).
//
// Muted: Mix writes silence but every voice moves on, so unmuting resumes where the
// sound would be. Paused: silence and nothing moves. A full ring, or a one-shot
// when every voice is busy, drops the newest request (a voice is never cut short).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
  public:
    static constexpr int kMaxVoices = 16;
    static constexpr size_t kRingSize = 64;  // a power of two

    // Game's thread. False when the request was dropped.
    bool Play(const AudioClip& clip, float volume = 1.0f);
    // Replaces the music from its first frame; it loops until stopped or replaced.
    bool PlayMusic(const AudioClip& clip, float volume = 1.0f);
    bool StopMusic();
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool paused() const { return paused_.load(std::memory_order_relaxed); }

    // Audio thread: fills `frames` stereo frames (2 × frames floats), clamped to -1..1.
    void Mix(float* out, size_t frames);
    // Frames written by Mix so far; any thread.
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

  private:
    enum class Kind : uint8_t { OneShot, Music, StopMusic };
    struct Request {
        Kind kind = Kind::OneShot;
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
    };
    struct Voice {
        const AudioClip* clip = nullptr;  // null: free
        size_t position = 0;              // next frame
        float volume = 1.0f;
    };

    bool Push(const Request& request);
    void Drain();
    void Start(const Request& request);
    // Adds (or, muted, only advances) one voice over `frames`; returns whether it goes on.
    bool Render(Voice& voice, float* out, size_t frames, bool loop, bool audible) const;

    std::array<Request, kRingSize> ring_{};
    std::atomic<size_t> head_{0};  // next slot Push writes; game's thread
    std::atomic<size_t> tail_{0};  // next slot Drain reads; audio thread
    std::atomic<bool> muted_{false};
    std::atomic<bool> paused_{false};
    std::atomic<uint64_t> framesMixed_{0};

    // Audio thread only.
    std::array<Voice, kMaxVoices> voices_{};
    Voice music_{};
};

}  // namespace engine
