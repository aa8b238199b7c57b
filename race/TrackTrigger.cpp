/*
 * Identifies what entered a trigger from two things on the collider's object: the text of its tag
 * and its PlayerController.
 */
#include "race/TrackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "race/PlayerController.h"

// The match is case-sensitive, and an empty part matches every tag.
bool TrackTrigger::TagContains(const engine::Collider& other, std::string_view part) {
    return other.gameObject()->tag().find(part) != std::string::npos;
}

PlayerController* TrackTrigger::RunnerOn(const engine::Collider& other) {
    return other.gameObject()->GetComponent<PlayerController>();
}

PlayerController* TrackTrigger::TaggedRunner(const engine::Collider& other) {
    return TagContains(other, kRunnerTag) ? RunnerOn(other) : nullptr;
}
