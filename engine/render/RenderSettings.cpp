/*
 * Looks the fog settings up in the current Session at each access.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Session.h"

namespace engine {

RenderSettings::State& RenderSettings::state() {
    return Session::Current().Get<State>();
}

void RenderSettings::Reset() {
    state() = State{};
}

}  // namespace engine
