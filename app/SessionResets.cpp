// Process-wide state that a relaunch starts afresh: the saved-progress caches (a new
// session reads the store as if the class were first used), the scene's fog and the
// music (the mute is the sound switch's to restore from its preference).
#include "app/SessionResetHooks.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSettings.h"
#include "progress/GameData.h"

namespace {

const SessionResetHooks::Registration kGameDataReset{"GameData",
                                                     [] { GameData::ResetForNewSession(); }};
const SessionResetHooks::Registration kRenderSettingsReset{"RenderSettings",
                                                           [] { engine::RenderSettings::Reset(); }};
const SessionResetHooks::Registration kMusicReset{"Audio", [] { engine::Audio::StopMusic(); }};

}  // namespace
