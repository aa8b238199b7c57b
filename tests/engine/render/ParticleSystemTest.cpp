/*
 * Takes a hidden emitter and a visible one through showing, hiding, enabling and stopping,
 * checking isPlaying() along the way. The order matters, since each step builds on the state
 * before it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

TEST(ParticleSystemTest, PlaysOnlyWhileShownAndEnabled) {
    World world;
    GameObject* effect = world.CreateGameObject("dust");
    effect->SetActive(false);
    auto* quiet = effect->AddComponent<ParticleSystem>();  // created on first activation
    // Has to be set before the object is first shown, which would otherwise start it.
    quiet->playOnAwake = false;
    quiet->Play();
    EXPECT_FALSE(quiet->isPlaying()) << "a hidden emitter does not play";
    effect->SetActive(true);
    EXPECT_FALSE(quiet->isPlaying()) << "playOnAwake is off";
    quiet->Play();
    EXPECT_TRUE(quiet->isPlaying());
    quiet->Stop();
    EXPECT_FALSE(quiet->isPlaying());

    // Shown from the start with playOnAwake untouched, so it plays without a call to Play.
    auto* loud = world.CreateGameObject("trail")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(loud->isPlaying());
    loud->gameObject()->SetActive(false);
    EXPECT_FALSE(loud->isPlaying());
    loud->gameObject()->SetActive(true);
    EXPECT_TRUE(loud->isPlaying()) << "shown again, it plays again";
    loud->SetEnabled(false);
    EXPECT_FALSE(loud->isPlaying());
}

}  // namespace
