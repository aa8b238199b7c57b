/*
 * Hands requests from the game's thread to the audio thread through a ring with one writer and one
 * reader, and sums the playing voices into a buffer. Each Mix drains the ring into voices, renders
 * them and clamps the sum. Voices are touched only within Mix, so they need no lock.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

// Masking with kRingSize - 1 equals the remainder only for a power of two: 70 & 63 is 6.
static_assert((AudioMixer::kRingSize & (AudioMixer::kRingSize - 1)) == 0);

bool AudioMixer::Play(const AudioClip& clip, float volume) {
    return Push({Kind::OneShot, &clip, volume});
}

bool AudioMixer::PlayMusic(const AudioClip& clip, float volume) {
    return Push({Kind::Music, &clip, volume});
}

bool AudioMixer::StopMusic() {
    return Push({Kind::StopMusic, nullptr, 0.0f});
}

bool AudioMixer::Push(const Request& request) {
    const size_t head = head_.load(std::memory_order_relaxed);
    // Both counters run on past the ring's size, so their difference is the number of waiting
    // requests: head 70 and tail 6 make 64, a full ring.
    if (head - tail_.load(std::memory_order_acquire) == kRingSize) return false;
    ring_[head & (kRingSize - 1)] = request;
    // The release publishes the slot written above; Drain's acquire of head_ then sees the whole
    // request.
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void AudioMixer::Drain() {
    const size_t head = head_.load(std::memory_order_acquire);
    size_t tail = tail_.load(std::memory_order_relaxed);
    for (; tail != head; ++tail) Start(ring_[tail & (kRingSize - 1)]);
    // Stored after the slots have been read, so Push cannot overwrite one still in use.
    tail_.store(tail, std::memory_order_release);
}

void AudioMixer::Start(const Request& request) {
    switch (request.kind) {
        case Kind::OneShot: {
            const auto free = std::find_if(voices_.begin(), voices_.end(),
                                           [](const Voice& voice) { return !voice.clip; });
            if (free != voices_.end() && request.clip->frames() > 0)
                *free = {request.clip, 0, request.volume};
            break;
        }
        case Kind::Music:
            // A clip without frames must not become the music: looping over length 0, Render would
            // never return.
            music_ = {request.clip->frames() > 0 ? request.clip : nullptr, 0, request.volume};
            break;
        case Kind::StopMusic:
            music_ = {};
            break;
    }
}

bool AudioMixer::Render(Voice& voice, float* out, size_t frames, bool loop, bool audible) const {
    const size_t length = voice.clip->frames();
    size_t done = 0;
    while (done < frames) {
        // Stops at the end of the buffer or the clip, whichever is nearer: a looping clip of 100
        // frames at position 90 fills 30 frames as 10, then 20.
        const size_t count = std::min(frames - done, length - voice.position);
        if (audible) {
            const float* in = voice.clip->data() + voice.position * AudioClip::kChannels;
            float* to = out + done * AudioClip::kChannels;
            for (size_t i = 0; i < count * AudioClip::kChannels; ++i) to[i] += in[i] * voice.volume;
        }
        done += count;
        voice.position += count;
        if (voice.position < length) continue;
        if (!loop) return false;
        voice.position = 0;
    }
    return true;
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * AudioClip::kChannels, 0.0f);
    framesMixed_.fetch_add(frames, std::memory_order_relaxed);
    // Runs before the pause test, so requests made during a pause take their voices and do not
    // pile up in the ring.
    Drain();
    if (paused()) return;
    const bool audible = !muted();
    for (Voice& voice : voices_)
        if (voice.clip && !Render(voice, out, frames, false, audible)) voice = {};
    if (music_.clip) Render(music_, out, frames, true, audible);
    if (!audible) return;
    for (size_t i = 0; i < frames * AudioClip::kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
