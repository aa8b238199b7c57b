/*
 * Keeps one playing flag, which Play, Stop and the enable and disable callbacks change, and shows
 * a field visitor the emitter's settings but not that flag.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::EmissionModule::Reflect(FieldVisitor& v) {
    v.Field("rateOverTime", rateOverTime);
    v.Field("rateOverDistance", rateOverDistance);
}

void ParticleSystem::Play() {
    // An assignment, not just a set: Play on an inactive emitter leaves the flag false.
    playing_ = IsActiveAndEnabled();
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("emission", emission);
    v.Field("startColor", startColor);
    v.Field("startLifetime", startLifetime);
    v.Field("playOnAwake", playOnAwake);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace engine
