/*
 * Keeps one particle list per emitter and moves them all forward with each call to Advance. Every
 * listed emitter is matched to its state, the particles it already has age and drift, expired ones
 * are dropped, and new ones are then spawned with their share of the frame already applied.
 * Stamping states with a frame number lets the last step drop emitters that were not in the list.
 */
#include "engine/render/frame/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

constexpr float kStartSize = 0.15f;  // at scale 1
constexpr float kSpreadSpeed = 0.5f;
constexpr float kRiseSpeed = 0.3f;

}  // namespace

void ParticleSimulation::Advance(const std::vector<SceneCollector::Emitter>& emitters,
                                 float seconds) {
    ++frame_;
    for (const SceneCollector::Emitter& emitter : emitters) {
        State& state = StateOf(emitter);
        // Old particles move before Emit adds new ones; in the other order the newborn would be
        // aged twice.
        for (Particle& p : state.particles) {
            p.age += seconds;
            p.position += p.velocity * seconds;
        }
        std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });
        if (seconds > 0 && emitter.system->isPlaying()) Emit(state, emitter, seconds);
        // Stored even while stopped or frozen, so distance covered then is not paid out as
        // particles when emission resumes.
        state.lastPosition = emitter.position;
    }
    std::erase_if(states_, [&](const auto& entry) { return entry.second.seenInFrame != frame_; });
}

size_t ParticleSimulation::CountOf(const ParticleSystem& system) const {
    const auto found = states_.find(&system);
    return found == states_.end() ? 0 : found->second.particles.size();
}

ParticleSimulation::State& ParticleSimulation::StateOf(const SceneCollector::Emitter& emitter) {
    State& state = states_[emitter.system];
    const auto life = state.life.lock();
    // A fresh map entry holds an empty token, so it takes the same path as an address whose former
    // component is gone.
    if (!life || !*life) {
        state = State{};
        state.life = emitter.system->LifeToken();
        state.lastPosition = emitter.position;
        state.particles.reserve(64);
    }
    state.seenInFrame = frame_;
    return state;
}

void ParticleSimulation::Emit(State& state, const SceneCollector::Emitter& emitter, float seconds) {
    const ParticleSystem& system = *emitter.system;
    // The fraction is carried over: a rate of 10 over 0.25 seconds owes 2.5, spawns 2 and leaves
    // 0.5 for the next frame.
    state.owedByTime += std::max(0.0f, system.emission.rateOverTime) * seconds;
    const auto byTime = static_cast<int>(state.owedByTime);
    state.owedByTime -= static_cast<float>(byTime);
    // Spread over the frame, as if emitted one by one.
    for (int i = 0; i < byTime; ++i)
        Spawn(state, emitter, emitter.position, seconds * static_cast<float>(i) / byTime);

    const float moved = glm::length(emitter.position - state.lastPosition);
    state.owedByDistance += std::max(0.0f, system.emission.rateOverDistance) * moved;
    const auto byDistance = static_cast<int>(state.owedByDistance);
    state.owedByDistance -= static_cast<float>(byDistance);
    for (int i = 0; i < byDistance; ++i) {
        // For two particles this gives 0.5 and 1: the first is born halfway and half a frame old,
        // the last at the emitter with age 0.
        const float along = static_cast<float>(i + 1) / byDistance;
        Spawn(state, emitter, glm::mix(state.lastPosition, emitter.position, along),
              seconds * (1 - along));
    }
}

void ParticleSimulation::Spawn(State& state, const SceneCollector::Emitter& emitter,
                               const Vector3& at, float age) {
    const float lifetime = emitter.system->startLifetime;
    // A particle refused here is lost, not postponed, since Emit has already deducted it.
    if (state.particles.size() >= kMaxPerEmitter || age >= lifetime) return;
    const Vector3 spread{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
    const Vector3 velocity = (spread * kSpreadSpeed + Vector3(0, kRiseSpeed, 0)) * emitter.scale;
    state.particles.push_back({at + velocity * age, velocity, age, lifetime,
                               kStartSize * emitter.scale, emitter.system->startColor});
}

// Xorshift: a nonzero state never becomes zero. The upper 24 bits fit a float exactly, so the
// result lies in 0 to just below 1.
float ParticleSimulation::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
