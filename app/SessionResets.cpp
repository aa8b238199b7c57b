// Process-wide state that a relaunch starts afresh: the saved-progress caches (a new
// session reads the store as if the class were first used) and the scene's fog.
#include "app/SessionResetHooks.h"
#include "engine/render/RenderSettings.h"
#include "progress/GameData.h"

namespace {

const SessionResetHooks::Registration kGameDataReset{"GameData",
                                                     [] { GameData::ResetForNewSession(); }};
const SessionResetHooks::Registration kRenderSettingsReset{"RenderSettings",
                                                           [] { engine::RenderSettings::Reset(); }};

}  // namespace
