/*
 * Drives ParticleSimulation frame by frame with made-up times and positions, and judges it by how
 * many particles live and where they are. Each Advance is given the emitters present in that frame
 * and the seconds passed. The simulation carries particles and the emitter's last position from
 * one call to the next, so the order of the frames is part of each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/frame/ParticleSimulation.h"

using namespace engine;

namespace {

class ParticleSimulationTest : public ::testing::Test {
  protected:
    ParticleSystem* AddEmitter(float perSecond, float perUnit, float lifetime) {
        auto* system = world_.CreateGameObject("emitter")->AddComponent<ParticleSystem>();
        system->emission.rateOverTime = perSecond;
        system->emission.rateOverDistance = perUnit;
        system->startLifetime = lifetime;
        return system;
    }
    // Frames of `seconds` with the emitter at `from`, moving by `step` each frame.
    void Run(const ParticleSystem& system, int frames, float seconds, Vector3 from = {0, 0, 0},
             const Vector3& step = {0, 0, 0}) {
        // The step is added after the frame, so the first frame is at `from` itself and n frames
        // cover n - 1 steps.
        for (int i = 0; i < frames; ++i, from += step)
            simulation_.Advance({{&system, from, 1}}, seconds);
    }

    // Declared before the simulation and therefore destroyed after it, so the emitters outlive the
    // simulation that was given them.
    World world_;
    ParticleSimulation simulation_;
};

TEST_F(ParticleSimulationTest, EmitsAtItsRatesOverTimeAndOverDistance) {
    struct Case {
        const char* what;
        float perSecond, perUnit;
        Vector3 step;
        size_t expected;
    };
    // Ten frames of 0.1 s; moving 0.5 a frame after the first is 4.5 units.
    const Case cases[] = {
        {"over time", 20, 0, {0, 0, 0}, 20},
        {"standing still", 0, 6, {0, 0, 0}, 0},
        {"over distance", 0, 6, {0, 0, 0.5f}, 27},
        {"both", 20, 6, {0.3f, 0, 0.4f}, 47},
    };
    // Each case has its own simulation, and a lifetime of 100 s keeps any particle from dying
    // within the one second run. Expected are 20 * 1 = 20 over time, 6 * 4.5 = 27 over distance,
    // and 47 for both, where the step (0.3, 0, 0.4) is again 0.5 long.
    for (const Case& c : cases) {
        ParticleSimulation simulation;
        const ParticleSystem* system = AddEmitter(c.perSecond, c.perUnit, 100);
        Vector3 at{0, 0, 0};
        for (int i = 0; i < 10; ++i, at += c.step) simulation.Advance({{system, at, 1}}, 0.1f);
        const size_t count = simulation.CountOf(*system);
        // One particle either way is allowed for rounding in the summed frame times. The 1 is
        // added to the count and not taken from the expectation, because 0 - 1 would wrap round in
        // size_t.
        EXPECT_GE(count + 1, c.expected) << c.what;
        EXPECT_LE(count, c.expected + 1) << c.what;
    }
}

TEST_F(ParticleSimulationTest, ATrailLiesAlongThePathMoved) {
    const ParticleSystem* system = AddEmitter(0, 10, 100);
    // Five frames make four moves of 1 unit, from z = 0 to z = 4, and 10 particles a unit give 40.
    Run(*system, 5, 0.05f, {0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(simulation_.CountOf(*system), 40u);
    float nearest = 1e9f, farthest = -1e9f;
    simulation_.ForEachParticle([&](const ParticleSimulation::Particle& p) {
        nearest = std::min(nearest, p.position.z);
        farthest = std::max(farthest, p.position.z);
    });
    // Dropping each frame's particles in one spot would fail one of these: at the end of each move
    // the nearest would be near z = 1, at its start the farthest near z = 3.
    EXPECT_LT(nearest, 0.5f) << "from where it started";
    EXPECT_GT(farthest, 3.5f) << "to where it is";
}

TEST_F(ParticleSimulationTest, StoppedOrFrozenItEmitsNothingAndParticlesDieOfAge) {
    ParticleSystem* system = AddEmitter(50, 0, 0.5f);
    // Only 0.4 s pass, less than the 0.5 s lifetime, so none has died when the count is taken.
    Run(*system, 4, 0.1f);
    const size_t alive = simulation_.CountOf(*system);
    EXPECT_GT(alive, 0u);

    // The system is still playing here, so it is the zero frame time alone that holds back both
    // emission and ageing.
    Run(*system, 30, 0);
    EXPECT_EQ(simulation_.CountOf(*system), alive) << "time standing still: same particles";

    system->Stop();
    Run(*system, 4, 0.1f);
    EXPECT_LT(simulation_.CountOf(*system), alive) << "the oldest died";
    // Now 0.6 s have passed since the stop, more than the lifetime of even the last particle
    // emitted.
    Run(*system, 2, 0.1f);
    EXPECT_EQ(simulation_.CountOf(*system), 0u) << "all past their lifetime, none new";
}

TEST_F(ParticleSimulationTest, AnEmitterLeftOutIsForgottenAndStartsAfreshWhereItIs) {
    const ParticleSystem* system = AddEmitter(0, 10, 100);
    Run(*system, 3, 0.1f, {0, 0, 0}, {0, 0, 1});
    EXPECT_GT(simulation_.CountOf(*system), 0u);
    // A frame without the emitter drops its particles and the position it was last seen at.
    simulation_.Advance({}, 0.1f);
    EXPECT_EQ(simulation_.CountOf(*system), 0u);
    // One frame only, as the first sighting just sets the starting point. Had z = 2 been
    // remembered, the 48 units to z = 50 would have left about 480 particles.
    Run(*system, 1, 0.1f, {0, 0, 50});  // shown again far away: no trail across the gap
    EXPECT_EQ(simulation_.CountOf(*system), 0u);
}

}  // namespace
