// Take-off grading by where the runner is, the tip it sends, the speed it earns and
// the boost after its landing; the flight over the last hurdle; presses that have to
// wait for the animator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "race/CheckPiont.h"
#include "race/CheckPiontOut.h"
#include "tests/race/JumpScene.h"

namespace {

// Take-off rewards and boosts that differ by grade, so that a mixed-up grade shows.
std::shared_ptr<PlayerInfo> GradedProfile() {
    // The three rewards lie 1.0 apart and the two boosts differ in both strength and length, so
    // the tests' tolerances cannot let one grade pass for another. A Bad jump has no boost values
    // here because its landing is expected to give none.
    auto profile = std::make_shared<PlayerInfo>();
    profile->BadJumpSpeed = 1.0f;
    profile->GreatJumpSpeed = 2.0f;
    profile->PerfectJumpSpeed = 3.0f;
    profile->AcceVelocity_Greate = 0.05f;
    profile->DashTime_Greate = 0.3f;
    profile->AcceVelocity_Perfect = 0.08f;
    profile->DashTime_Perfect = 0.6f;
    return profile;
}

// Gives the middle of the runner; the tests add or subtract Zone::kRadius to get its front or back
// edge.
float Z(const PlayerController& runner) {
    return runner.transform()->position().z;
}

// The player's lane of one hurdle's jump zone; the runner starts at z 0 with its
// capsule 0.5 deep on either side.
struct Zone {
    // Great and Perfect meet at 4.0 and the runner is 1.0 deep, so for a stretch it touches both:
    // with its front edge at 4.2 its back edge is at 3.2, still inside Great.
    static constexpr float kCheckPoint = 2.0f;
    static constexpr float kGreatFrom = 3.0f;
    static constexpr float kPerfectFrom = 4.0f;
    static constexpr float kPerfectTo = 5.0f;
    static constexpr float kExit = 8.0f;
    static constexpr float kRadius = 0.5f;

    // Without its checkpoint the zone never opens: the regions still grade the jump.
    explicit Zone(JumpScene& scene, Pos pos = Pos::None, bool opens = true) {
        // One lane wide, so that an NPC in the next lane passes beside the zone without setting it
        // off.
        if (opens) scene.Add<CheckPiont>("CheckPiont", kCheckPoint, kLaneOnly);
        great = scene.AddRegion(JumpRegionType::GreateJumpRegion, kGreatFrom, kPerfectFrom);
        // Only the Perfect region takes `pos`; with Pos::TheLastPos a Perfect take-off becomes a
        // flight instead of a jump.
        perfect = scene.AddRegion(JumpRegionType::PrefectJumpRegion, kPerfectFrom, kPerfectTo, pos);
        scene.Add<CheckPiontOut>("CheckPiontOut", kExit, kLaneOnly);
    }
    // Borrowed from the scene, which has to outlive the Zone; the tests compare these pointers
    // with the region the runner holds.
    JumpRegion* great = nullptr;
    JumpRegion* perfect = nullptr;
};

class JumpGradingTest : public JumpTest {};

TEST_F(JumpGradingTest, TakeOffIsGradedWhereTheRunnerIs) {
    struct Case {
        const char* where;
        // Asked before each physics step; the first true answer makes the press.
        std::function<bool(const PlayerController&, const Zone&)> pressWhen;
        JumpType grade;
        JumpTips tip;
        // Member pointers rather than numbers, so that each case reads its expected value from the
        // profile its own scene runs with.
        float PlayerInfo::*reward;
        bool perfectAnimation;
        float PlayerInfo::*boost;  // null: no boost after landing
        float PlayerInfo::*boostSeconds;
        bool zoneOpens = true;
    };
    // Grade and tip are decided separately. The region held gives the grade, and whether the zone
    // is open gives the tip: without a region the jump is Bad, but TooLate inside the zone and
    // TooEarly outside it. The last case separates the two, with a Great grade and reward under a
    // TooEarly tip.
    const Case cases[] = {
        {"before the checkpoint", [](auto&, auto&) { return true; }, JumpType::BadJump,
         JumpTips::TooEarly, &PlayerInfo::BadJumpSpeed, false, nullptr, nullptr},
        {"in the Great region",
         [](auto& r, auto& zone) { return r.JumpRegion.get() == zone.great; }, JumpType::GreateJump,
         JumpTips::Great, &PlayerInfo::GreatJumpSpeed, false, &PlayerInfo::AcceVelocity_Greate,
         &PlayerInfo::DashTime_Greate},
        {"in the Perfect region, still touching the Great one",
         [](auto& r, auto& zone) { return r.JumpRegion.get() == zone.perfect; },
         JumpType::PerfectJump, JumpTips::Perfect, &PlayerInfo::PerfectJumpSpeed, true,
         &PlayerInfo::AcceVelocity_Perfect, &PlayerInfo::DashTime_Perfect},
        {"past the last region, before the exit",
         [](auto& r, auto&) { return Z(r) - Zone::kRadius > Zone::kPerfectTo + 0.2f; },
         JumpType::BadJump, JumpTips::TooLate, &PlayerInfo::BadJumpSpeed, false, nullptr, nullptr},
        {"past the exit", [](auto& r, auto&) { return Z(r) - Zone::kRadius > Zone::kExit + 0.2f; },
         JumpType::BadJump, JumpTips::TooEarly, &PlayerInfo::BadJumpSpeed, false, nullptr, nullptr},
        {"in a Great region of a zone that never opened",
         [](auto& r, auto& zone) { return r.JumpRegion.get() == zone.great; }, JumpType::GreateJump,
         JumpTips::TooEarly, &PlayerInfo::GreatJumpSpeed, false, &PlayerInfo::AcceVelocity_Greate,
         &PlayerInfo::DashTime_Greate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto profile = GradedProfile();
        // The NPC runs beside the player without a zone and never jumps: the speed the
        // take-off adds is the gap between them.
        JumpScene scene(2, profile);
        const Zone zone(scene, Pos::None, c.zoneOpens);
        scene.StartRace();
        PlayerController& me = scene.pc(0);
        const PlayerController& twin = scene.pc(1);

        bool pressed = false;
        // The condition runs once more after the take-off step. Without `pressed`, a case whose
        // pressWhen is still true would press again in that very call, and the check below that
        // the press is used up would fail.
        ASSERT_TRUE(scene.StepUntil([&] {
            if (!pressed && c.pressWhen(me, zone)) {
                scene.Press();
                pressed = true;
            }
            return me.CurrentState != PlayerStates::Run;
        }));
        EXPECT_EQ(me.CurrentState, PlayerStates::Jump);
        // Both runners otherwise run the same race, so their common acceleration cancels out and
        // only the reward of 1, 2 or 3 is left.
        EXPECT_NEAR(me.speed - twin.speed, profile.get()->*c.reward, 1e-4f);
        EXPECT_EQ(me.JumpType_AfterJump, c.grade);
        EXPECT_EQ(scene.TipShown(), static_cast<int>(c.tip));
        // IsJump is the runner's own request and isJump the one held by the input; either one left
        // set could start another jump after the landing.
        EXPECT_FALSE(me.IsJump);
        EXPECT_FALSE(scene.input->isJump) << "the press is used up";
        if (c.perfectAnimation) {
            EXPECT_TRUE(
                scene.player().animator->GetCurrentAnimatorStateInfo(0).IsName("Jump_Perfect"));
        } else {
            EXPECT_TRUE(InOrdinaryJump(scene.player()));
        }

        ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Run; }));
        // Read after the step that showed the landing, so it can be late by part of a step; the
        // boost's timing below allows for that.
        const double landedAt = engine::Time::time();
        EXPECT_EQ(me.JumpType_AfterJump, JumpType::None) << "consumed by the landing";
        EXPECT_TRUE(scene.player().effect->Effect_Luodi->activeSelf());
        EXPECT_EQ(me.ADDSpeed_AfterJump, c.boost != nullptr);
        EXPECT_EQ(scene.player().effect->Effect_suduxian->activeSelf(), c.boost != nullptr);
        // A Bad landing has no boost to time, so the case ends here.
        if (!c.boost) {
            EXPECT_EQ(me.Speed_AfterJump, 0.0f);
            continue;
        }
        EXPECT_EQ(me.Speed_AfterJump, profile.get()->*c.boost);
        ASSERT_TRUE(scene.StepUntil([&] { return !me.ADDSpeed_AfterJump; }));
        // The tolerance is 0.04 s: a Great boost must last 0.26 to 0.34 s and a Perfect one 0.56
        // to 0.64 s, so the two lengths cannot be confused.
        EXPECT_NEAR(engine::Time::time() - landedAt, profile.get()->*c.boostSeconds, 2 * kStep);
        EXPECT_FALSE(scene.player().effect->Effect_suduxian->activeSelf());
    }
}

TEST_F(JumpGradingTest, AGreatTakeOffCarriedOverThePerfectRegionStaysGreat) {
    auto profile = GradedProfile();
    JumpScene scene(1, profile);
    const Zone zone(scene);
    scene.StartRace();
    PlayerController& me = scene.pc();
    me.speed = 6.0f;  // the jump then carries it right over the Perfect region

    ASSERT_TRUE(scene.StepUntil([&] { return me.JumpRegion.get() == zone.great; }));
    scene.Press();
    ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Jump; }));
    EXPECT_EQ(scene.TipShown(), static_cast<int>(JumpTips::Great));
    // Guards the setup: the front edge has to be short of 4.0 at take-off, or the Perfect region
    // would be entered on the ground and not in the air.
    ASSERT_LT(Z(me) + Zone::kRadius, Zone::kPerfectFrom) << "took off short of Perfect";

    bool recordedPerfect = false;
    ASSERT_TRUE(scene.StepUntil([&] {
        // Gathered over every step, because a record made in the air could be cleared again before
        // the landing.
        recordedPerfect = recordedPerfect || me.JumpRegion.get() == zone.perfect;
        return me.CurrentState == PlayerStates::Run;
    }));
    EXPECT_GT(Z(me) - Zone::kRadius, Zone::kPerfectTo) << "landed beyond the Perfect region";
    EXPECT_FALSE(recordedPerfect) << "regions met in the air are not recorded";
    EXPECT_EQ(me.Speed_AfterJump, profile->AcceVelocity_Greate) << "a Great landing";
}

TEST_F(JumpGradingTest, APerfectTakeOffAtTheLastHurdleFliesToTheFinish) {
    JumpScene scene(1, GradedProfile());
    const Zone zone(scene, Pos::TheLastPos);
    // At z 7, between the end of the Perfect region at 5 and the exit at 8, so the flight has to
    // pass over it.
    Hurdle* hurdle = scene.AddHurdle(Zone::kExit - 1.0f);
    scene.AddFinish(30.0f);
    scene.StartRace();
    PlayerController& me = scene.pc();

    ASSERT_TRUE(scene.StepUntil([&] { return me.JumpRegion.get() == zone.perfect; }));
    scene.Press();
    // Waits for any state but Run, so that an ordinary jump fails at once on the next line instead
    // of running into the time limit.
    ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState != PlayerStates::Run; }));
    EXPECT_EQ(me.CurrentState, PlayerStates::fly);
    EXPECT_EQ(scene.TipShown(), static_cast<int>(JumpTips::Perfect));
    EXPECT_TRUE(scene.player().animator->GetCurrentAnimatorStateInfo(0).IsName("fly"));
    EXPECT_EQ(me.JumpType_AfterJump, JumpType::None) << "a flight leaves the grade alone";

    scene.Step();  // the take-off's own reward is not capped; the flight then holds the top
    ASSERT_TRUE(scene.StepUntil([&] {
        EXPECT_NE(me.CurrentState, PlayerStates::Stop);
        // The last call already sees Arrived, where the top speed is no longer required.
        if (me.CurrentState == PlayerStates::fly) {
            EXPECT_NEAR(me.speed, me.TopSpeed, scene.profile().SlowDown + 1e-5f);
        }
        return me.CurrentState == PlayerStates::Arrived;
    }));
    EXPECT_FALSE(hurdle->animator->GetBool("Down")) << "flown over, never knocked";
    EXPECT_FALSE(me.ADDSpeed_AfterJump) << "a flight never lands";
}

// Seeds 1..kSeeds: whether the close-up camera follows the player's flight.
constexpr uint32_t kSeeds = 40;

// Flies runner `flier` (0 is the player, 1 the NPC) once per seed in a fresh scene and returns in
// how many of the kSeeds flights the close-up camera was on as the flight began. `beforeFlight`
// runs once the race has started but before the seeding, so draws made by then do not shift the
// ones that follow.
int FlightsFollowed(const std::function<void(JumpScene&)>& beforeFlight, int flier) {
    int followed = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        JumpScene scene(2);
        PlayerController& runner = scene.pc(static_cast<size_t>(flier));
        const float lane = kLaneWidth * static_cast<float>(flier);
        JumpRegion* last = scene.AddRegion(JumpRegionType::PrefectJumpRegion, 1.0f, 2.0f,
                                           Pos::TheLastPos, kLaneOnly, lane);
        scene.StartRace();
        beforeFlight(scene);
        // Switched on for all runners first, so that a label found off below was turned off by the
        // flight.
        for (const Runner& r : scene.runners) r.controller->isShowName = true;
        engine::Random::InitState(seed);

        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this
        // function returns an int.
        EXPECT_TRUE(scene.StepUntil([&] { return runner.JumpRegion.get() == last; }));
        // The player jumps through the input component, while an NPC's request is set directly on
        // its controller.
        if (flier == 0) {
            scene.Press();
        } else {
            runner.IsJump = true;
        }
        EXPECT_TRUE(scene.StepUntil([&] { return runner.CurrentState == PlayerStates::fly; }));
        const bool on = scene.closeUp->IsEnabled();
        // The name labels close together with the switch.
        EXPECT_EQ(scene.pc(0).isShowName, !on);
        followed += on ? 1 : 0;
    }
    return followed;
}

TEST_F(JumpGradingTest, TheCameraFollowsAboutHalfThePlayersFlightsBeforeAnyoneFinished) {
    const int followed = FlightsFollowed([](JumpScene&) {}, 0);
    // From 10 to 30 of the 40 flights. The seeds are fixed, so the count repeats from run to run
    // and the wide band does not make the test flaky.
    EXPECT_GE(followed, static_cast<int>(kSeeds) / 4);
    EXPECT_LE(followed, static_cast<int>(kSeeds) * 3 / 4);

    struct Case {
        const char* name;
        std::function<void(JumpScene&)> beforeFlight;
        int flier;
    };
    const Case never[] = {
        {"once the NPC has finished",
         [](JumpScene& scene) {
             // The finish spans only the NPC's lane at z 1, so the push brings the NPC in while
             // the player can still fly.
             scene.AddFinish(1.0f, kLaneOnly, kLaneWidth);
             scene.Push(scene.runners[1], 1.0f);
             // A failure here leaves only this lambda; the flights are still run and counted.
             ASSERT_EQ(scene.game->ArriveTheEndNum, 1);
         },
         0},
        {"for an NPC's flight", [](JumpScene&) {}, 1},
    };
    for (const Case& c : never) {
        SCOPED_TRACE(c.name);
        // Has to be zero over all seeds: with an even chance per flight, a single seed would pass
        // half the time by luck.
        EXPECT_EQ(FlightsFollowed(c.beforeFlight, c.flier), 0);
    }
}

TEST_F(JumpGradingTest, APressAfterLandingWaitsForTheAnimatorToReturnToRun) {
    JumpScene scene(1, GradedProfile());
    scene.StartRace();
    PlayerController& me = scene.pc();
    const Runner& runner = scene.player();
    scene.Press();
    ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Jump; }));
    ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Run; }));
    ASSERT_TRUE(InOrdinaryJump(runner)) << "landed before the clip's end";

    scene.Press();
    // The runner is back in Run before its animator is, and the press made in that gap must start
    // nothing until the clip has handed over to "run".
    ASSERT_TRUE(scene.StepUntil([&] {
        EXPECT_EQ(me.CurrentState, PlayerStates::Run) << "no take-off from a jump clip";
        return runner.InState("run");
    }));
    EXPECT_TRUE(scene.input->isJump) << "the press is kept while running";
    scene.Step();
    EXPECT_EQ(me.CurrentState, PlayerStates::Jump);
    EXPECT_FALSE(scene.input->isJump);
}

TEST_F(JumpGradingTest, ALandingDuringAnEarlierBoostLeavesTheEarlierEndInCharge) {
    struct Case {
        const char* second;
        // At 30.0 the runner still holds the region at the second take-off; at 1.6 it has left it
        // by then, which makes the second jump Bad.
        float regionTo;  // the Great region ends before the second take-off or not
        bool secondBoosts;
    };
    const Case cases[] = {
        {"Great: cut short when the first boost ends", 30.0f, true},
        {"Bad: the boost is off at once", 1.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        auto profile = GradedProfile();
        // Raised from 0.3 s so that the second landing falls within the first boost; the ASSERT_LT
        // below checks that it did.
        profile->DashTime_Greate = 1.0f;
        JumpScene scene(1, profile);
        JumpRegion* great = scene.AddRegion(JumpRegionType::GreateJumpRegion, 0.6f, c.regionTo);
        scene.StartRace();
        PlayerController& me = scene.pc();
        ASSERT_TRUE(scene.StepUntil([&] { return me.JumpRegion.get() == great; }));

        double landings[2] = {};
        for (double& landedAt : landings) {
            scene.Press();
            ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Jump; }));
            EXPECT_FALSE(scene.player().effect->Effect_Luodi->activeSelf())
                << "a take-off switches every effect off";
            ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Run; }));
            landedAt = engine::Time::time();
        }
        ASSERT_LT(landings[1] - landings[0], profile->DashTime_Greate) << "the boosts overlap";
        EXPECT_EQ(me.ADDSpeed_AfterJump, c.secondBoosts);
        if (!c.secondBoosts) continue;

        ASSERT_TRUE(scene.StepUntil([&] { return !me.ADDSpeed_AfterJump; }));
        // Timed from the first landing: a boost restarted by the second would end later by the
        // time between the two.
        EXPECT_NEAR(engine::Time::time() - landings[0], profile->DashTime_Greate, 2 * kStep)
            << "ended by the first boost";
        EXPECT_TRUE(scene.Running(me, "AcceVelocity_AfterJump")) << "the second still runs";
        // Follows the second boost's coroutine to its end, to show that it does not switch the
        // flag back on.
        ASSERT_TRUE(scene.StepUntil([&] {
            EXPECT_FALSE(me.ADDSpeed_AfterJump);
            return !scene.Running(me, "AcceVelocity_AfterJump");
        }));
    }
}

}  // namespace
