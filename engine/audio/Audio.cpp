/*
 * Keeps mute, pause and the current music whether or not a mixer is attached, and forwards
 * requests when there is one. Attach replays that state into the new mixer. One-shots are not
 * remembered, so those requested without a mixer are lost.
 */
#include "engine/audio/Audio.h"

#include <map>
#include <memory>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/services/Debug.h"

namespace engine {

namespace {

// A path that failed stays null, so its fault is reported once.
const AudioClip* Clip(std::string_view path) {
    // Entries are not erased, which keeps the raw pointers handed to the mixer valid. std::less<>
    // lets find take the view without building a string.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    auto found = clips.find(path);
    if (found == clips.end())
        found = clips.emplace(std::string(path), AudioClipLoader::Load(path)).first;
    return found->second.get();
}

}  // namespace

void Audio::PlayOneShot(std::string_view path, float volume) {
    if (!mixer_) return;
    if (const AudioClip* clip = Clip(path)) mixer_->Play(*clip, volume);
}

void Audio::PlayMusic(std::string_view path, float volume) {
    // Returns before the volume is stored, so a repeated request for the same track does not
    // change its volume.
    if (path == musicPath_) return;
    musicPath_ = path;
    musicVolume_ = volume;
    if (!mixer_) return;
    if (const AudioClip* clip = Clip(path)) mixer_->PlayMusic(*clip, volume);
}

void Audio::StopMusic() {
    musicPath_.clear();
    if (mixer_) mixer_->StopMusic();
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    if (mixer_) mixer_->SetMuted(muted);
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    if (mixer_) mixer_->SetPaused(paused);
}

void Audio::Attach(AudioMixer* mixer) {
    mixer_ = mixer;
    silenceReported_ = false;
    if (!mixer_) return;
    // Mute and pause go in before the music, so that the track does not start under the wrong
    // settings.
    mixer_->SetMuted(muted_);
    mixer_->SetPaused(paused_);
    if (musicPath_.empty()) return;
    if (const AudioClip* clip = Clip(musicPath_)) mixer_->PlayMusic(*clip, musicVolume_);
}

void Audio::ReportSilence() {
    if (mixer_ || silenceReported_) return;
    silenceReported_ = true;
    Debug::Log("Audio: no output device; the game runs silent");
}

}  // namespace engine
