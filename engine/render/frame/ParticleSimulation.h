#pragma once
// The particles of every shown emitter, simulated by the renderer (the scene keeps only
// each emitter's settings and playing state). An emitter is known by its component:
// first seen, it starts empty where it stands; while it plays it emits over time and
// over the distance its node moved since the previous frame, along that path, so a
// fast runner leaves an even trail. Particles live in world space, drift, fade and
// die after the emitter's start lifetime. An emitter missing from a frame's list
// (hidden, destroyed) is forgotten with its particles. Zero seconds (time scale 0)
// freezes everything. Its own random sequence: drawing never moves the game's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/render/frame/SceneCollector.h"

namespace engine {

class ParticleSimulation {
  public:
    static constexpr size_t kMaxPerEmitter = 512;

    struct Particle {
        Vector3 position;
        Vector3 velocity;  // world units per second
        float age;         // seconds
        float lifetime;    // seconds
        float size;        // world units across at birth
        Color color;
    };

    // seconds: scaled time since the previous call.
    void Advance(const std::vector<SceneCollector::Emitter>& emitters, float seconds);

    template <class Visit>
    void ForEachParticle(Visit visit) const {
        for (const auto& [system, state] : states_)
            for (const Particle& particle : state.particles) visit(particle);
    }
    // Live particles of one emitter; 0 for one not known.
    size_t CountOf(const ParticleSystem& system) const;

  private:
    struct State {
        std::weak_ptr<bool> life;  // tells a new component at a reused address
        Vector3 lastPosition{0};
        float owedByTime = 0;
        float owedByDistance = 0;
        uint64_t seenInFrame = 0;
        std::vector<Particle> particles;
    };

    State& StateOf(const SceneCollector::Emitter& emitter);
    void Emit(State& state, const SceneCollector::Emitter& emitter, float seconds);
    void Spawn(State& state, const SceneCollector::Emitter& emitter, const Vector3& at, float age);
    float Random01();

    std::unordered_map<const ParticleSystem*, State> states_;
    uint64_t frame_ = 0;
    uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
