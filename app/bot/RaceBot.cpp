/*
 * Plays by queueing pointer presses on the game's own buttons, with one decision before each
 * frame. A tap spans two calls: Tap queues the press and keeps its position, and the next
 * BeforeFrame queues the release and does nothing else. Otherwise Autoplay tries the menu buttons
 * first, and PlayRace then asks WantsPress whether the strategy wants a jump now. Perfect, Great
 * and Late react to the region recorded on the runner, while Early and Human work from hurdle
 * positions listed at the start of the race.
 */
#include "app/bot/RaceBot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/PlayersRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/CheckPiont.h"
#include "race/JumpRegion.h"
#include "race/PlayerController.h"
#include "ui/BoxUI.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Rank.h"

namespace {

const Bot::FactoryRegistration kRaceBot{
    [](BotStrategy strategy, Bot::Role role) { return std::make_unique<RaceBot>(strategy, role); }};

bool IsRecorded(const PlayerController& runner, JumpRegionType type) {
    return runner.JumpRegion && runner.JumpRegion->jumpRegionType == type;
}

// Any link of the chain may be absent; the null then reaches Tap, which takes it as nothing to
// press.
const engine::Button* BoxCloseButton(const RunnerUIController& hud) {
    if (!hud.UI_Rank || !hud.UI_Rank->BoxGO) return nullptr;
    const BoxUI* box = hud.UI_Rank->BoxGO->GetComponent<BoxUI>();
    return box ? box->BoxCloseBtn.get() : nullptr;
}

// The early strategy's press, this far before the jump checkpoint: farther than the
// two physics steps a take-off may lag the press at top speed.
constexpr float kEarlyLead = 1.0f;

// Measured at the collider's front face, because zones and regions are compared by their near
// edge. Without a collider the runner's position stands in.
float FrontOf(const PlayerController& runner) {
    const auto* mover = runner.gameObject()->GetComponent<engine::CharacterController>();
    return mover ? mover->WorldShape().Bounds().max.z : runner.transform()->position().z;
}

// Distance per second at the runner's speed (a step moves 10 x speed^2 x step^2).
float UnitsPerSecond(const PlayerController& runner) {
    // One step's distance divided by the step. At speed 5 with a 0.02 s step, a step moves 10 x 25
    // x 0.0004 = 0.1, and 50 steps make 5 units a second, the same as 10 x 25 x 0.02.
    return 10.0f * runner.speed * runner.speed * engine::Time::fixedDeltaTime();
}

float NormalDraw() {
    // Box-Muller on the game's stream, so that a seed replays the bot's errors too.
    const float u1 = std::max(engine::Random::value(), 1e-7f);
    const float u2 = engine::Random::value();
    // The floor on u1 keeps the logarithm finite when the draw is 0, and limits the result to
    // about 5.7 standard deviations either way.
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

std::vector<float> ZoneStarts(const engine::GameObject& layout) {
    std::vector<float> out;
    for (const CheckPiont* check : layout.GetComponentsInChildren<CheckPiont>(true)) {
        const auto* box = check->gameObject()->GetComponent<engine::BoxCollider>();
        if (box) out.push_back(box->WorldShape().Bounds().min.z);
    }
    // Sorted along the track, because PlayRace pairs zone i with Perfect middle i.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<engine::Aabb> RegionsOf(const engine::GameObject& layout, JumpRegionType type) {
    std::vector<engine::Aabb> out;
    for (const JumpRegion* region : layout.GetComponentsInChildren<JumpRegion>(true)) {
        const auto* box = region->gameObject()->GetComponent<engine::BoxCollider>();
        if (box && region->jumpRegionType == type) out.push_back(box->WorldShape().Bounds());
    }
    std::sort(out.begin(), out.end(),
              [](const engine::Aabb& a, const engine::Aabb& b) { return a.min.z < b.min.z; });
    return out;
}

// The middle of the stretch where a take-off grades Perfect: from the Perfect region's
// start to where the runner enters the Great region, which then takes the record.
std::vector<float> PerfectMiddles(const engine::GameObject& layout) {
    const std::vector<engine::Aabb> greats = RegionsOf(layout, JumpRegionType::GreateJumpRegion);
    std::vector<float> out;
    for (const engine::Aabb& perfect : RegionsOf(layout, JumpRegionType::PrefectJumpRegion)) {
        float end = perfect.max.z;
        // Only a Great region that starts inside this one shortens it. With Perfect from 10 to 14
        // and Great starting at 12, the end is 12 and the middle 11; without a Great region the
        // middle is 12.
        for (const engine::Aabb& great : greats)
            if (great.min.z > perfect.min.z && great.min.z < end) end = great.min.z;
        out.push_back((perfect.min.z + end) / 2);
    }
    return out;
}

}  // namespace

void RaceBot::BeforeFrame(GameSession&) {
    // The release gets a call of its own, so a new press never joins it in the same frame.
    if (releaseAt_) {
        engine::Input::QueueRelease(*releaseAt_);
        releaseAt_.reset();
        return;
    }
    // A menu tap uses up the frame, so no jump is pressed along with it.
    if (role_ == Role::Autoplay && TapMenuButton()) return;
    PlayRace();
}

bool RaceBot::TapMenuButton() {
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud) return false;
    const engine::Button* buttons[] = {hud->StartBtn.get(), hud->ReceiveBtn.get(),
                                       hud->GoldThanksBtn.get(), BoxCloseButton(*hud)};
    for (const engine::Button* button : buttons)
        if (Tap(button)) return true;
    return false;
}

void RaceBot::PlayRace() {
    const RunnerGameController* game = RunnerGameController::Instance;
    const RunnerUIController* hud = RunnerUIController::Instance;
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    if (!game || !game->GameStart || !hud || !loader) {
        ResetRace();
        return;
    }
    if (loader->nowGameType == GameType::GUIDE_TYPE) {
        // The guided race ignores the strategy: jump is pressed only while the game's time stands
        // still.
        if (engine::Time::timeScale() == 0) Tap(hud->JumpBtn.get());
        return;
    }
    const PlayerController* runner = PlayersRunner();
    if (!runner) return;
    // Done on the race's first frame only, since raceBegun_ is set further down. The pairing stops
    // at the shorter of the two lists.
    if (!raceBegun_ && loader->nowLevelGo) {
        const std::vector<float> zones = ZoneStarts(*loader->nowLevelGo);
        const std::vector<float> middles = PerfectMiddles(*loader->nowLevelGo);
        for (size_t i = 0; i < std::min(zones.size(), middles.size()); ++i)
            hurdles_.push_back({zones[i], middles[i]});
    }
    // Both flags belong to one jump zone and are cleared outside it, so the next zone starts
    // afresh.
    if (!runner->isEnterJumpRegion) {
        jumpedInZone_ = false;
        regionSeenInZone_ = false;
    } else if (runner->JumpRegion) {
        regionSeenInZone_ = true;
    }
    const bool press = WantsPress(*runner);
    // Set only after WantsPress has run, because StartJump knows the first frame by this flag
    // still being false.
    raceBegun_ = true;
    // A tap that did not go through leaves the zone open for another try. A press outside a zone,
    // such as the start jump, does not use up the zone's one jump.
    if (press && Tap(hud->JumpBtn.get()) && runner->isEnterJumpRegion) jumpedInZone_ = true;
}

// Leaves releaseAt_ alone: a press already queued still needs its release after the race has
// ended.
void RaceBot::ResetRace() {
    jumpedInZone_ = false;
    regionSeenInZone_ = false;
    raceBegun_ = false;
    hurdles_.clear();
    nextHurdle_ = 0;
    reactionError_.reset();
}

bool RaceBot::WantsPress(const PlayerController& runner) {
    switch (strategy_.timing) {
        case BotTiming::StartJump:
            if (!raceBegun_) return true;
            return WantsZonePress(runner);
        case BotTiming::Mash:
            return CanTakeOff(runner);
        case BotTiming::Early:
            return WantsEarlyPress(runner);
        case BotTiming::Human:
            return WantsHumanPress(runner);
        case BotTiming::Perfect:
        case BotTiming::Great:
        case BotTiming::Late:
            return WantsZonePress(runner);
        case BotTiming::Never:
            break;
    }
    return false;
}

bool RaceBot::WantsZonePress(const PlayerController& runner) {
    if (!runner.isEnterJumpRegion || jumpedInZone_ || !CanTakeOff(runner)) return false;
    switch (strategy_.timing) {
        case BotTiming::Great:
            return IsRecorded(runner, JumpRegionType::GreateJumpRegion);
        case BotTiming::Late:
            // No region is recorded before the first one either, so the flag is what tells
            // "already past them" from "not there yet".
            return regionSeenInZone_ && !runner.JumpRegion;
        default:
            return IsRecorded(runner, JumpRegionType::PrefectJumpRegion);
    }
}

bool RaceBot::WantsEarlyPress(const PlayerController& runner) {
    const float front = FrontOf(runner);
    // Runs before the take-off test, so hurdles passed in the air are skipped too. With zones at
    // 30 and 50 and the front at 31, the first is dropped and the press can come from 49 on.
    while (nextHurdle_ < hurdles_.size() && front >= hurdles_[nextHurdle_].zoneStart)
        ++nextHurdle_;  // too near to be early for this one
    if (nextHurdle_ == hurdles_.size() || !CanTakeOff(runner)) return false;
    if (front < hurdles_[nextHurdle_].zoneStart - kEarlyLead) return false;
    ++nextHurdle_;
    return true;
}

bool RaceBot::WantsHumanPress(const PlayerController& runner) {
    if (nextHurdle_ == hurdles_.size()) return false;
    // Drawn once for each hurdle and kept until its press. A new draw every frame would let the
    // first large early error decide, and presses would lean early.
    if (!reactionError_)
        reactionError_ = NormalDraw() * static_cast<float>(strategy_.reactionSigmaMs) / 1000.0f;
    // Aimed at the take-off, not the press: the runner leaves a physics step after it.
    const float secondsToAim =
        (hurdles_[nextHurdle_].perfectMiddle - FrontOf(runner)) / UnitsPerSecond(runner) -
        engine::Time::fixedDeltaTime();
    // A positive error presses late: with +0.05 the press waits until the aim is 0.05 s past, and
    // with -0.05 it comes 0.05 s ahead.
    if (secondsToAim > -*reactionError_) return false;
    // The hurdle is spent once the press is decided, and the next one gets its own error.
    ++nextHurdle_;
    reactionError_.reset();
    return true;
}

bool RaceBot::Tap(const engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    const auto aim = engine::EventSystem::HitCentre(*button->gameObject());
    if (!aim.hits()) return false;
    engine::Input::QueuePress(aim.centre);
    // Kept so that the next BeforeFrame releases at the same spot, which completes the tap.
    releaseAt_ = aim.centre;
    return true;
}
