/*
 * Start restores the saved choice and Toggle reverses the current one. Both end in Apply, which
 * sets the audio state before the picture.
 */
#include "ui/SoundSwitch.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(SoundSwitch);

void SoundSwitch::Reflect(engine::FieldVisitor& v) {
    v.Field("soundBtn", soundBtn);
    v.Field("sprites", sprites);
}

void SoundSwitch::Start() {
    if (soundBtn) soundBtn->onClick.AddListener([this] { Toggle(); });
    Apply(SavedMute());
}

void SoundSwitch::Toggle() {
    // Flips the state the audio system holds now, not the saved preference, so a tap reverses what
    // the player actually hears.
    const bool muted = !engine::Audio::Muted();
    engine::PlayerPrefs::SetInt(kMuteKey, muted ? 1 : 0);
    Apply(muted);
}

bool SoundSwitch::SavedMute() {
    return engine::PlayerPrefs::GetInt(kMuteKey, 0) != 0;
}

void SoundSwitch::Apply(bool muted) {
    engine::Audio::SetMuted(muted);
    const size_t picture = muted ? 1 : 0;
    // The sound has already changed here, so a missing button or a short list costs only the
    // picture: with one sprite, muting gives 1 >= 1 and the old picture stays.
    if (!soundBtn || picture >= sprites.size()) return;
    if (auto* image = soundBtn->gameObject()->GetComponent<engine::Image>())
        image->sprite = sprites[picture];
}
