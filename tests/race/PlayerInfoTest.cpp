/*
 * Checks the race profile in PlayerInfo.json against the defaults in code, against rules its
 * tuning must satisfy, and by loading a rewritten copy. A visitor handed to the profile's Reflect
 * flattens its fields into names and numbers, so two profiles compare without a check written per
 * field. The resource root is shared state: one test points it at a temporary directory before
 * loading, and the fixture puts it back after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "race/PlayerInfo.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

// The profile's fields as name → numbers (a float is one number, a vector three).
struct FieldValues : engine::FieldVisitorBase {
    // Kept in the order Reflect visits the fields; the tests pair two such lists by index and
    // compare that order with the file's keys.
    std::vector<std::pair<std::string, std::vector<float>>> fields;
    void Value(std::string_view name, float& value) override {
        fields.push_back({std::string(name), {value}});
    }
    void Value(std::string_view name, engine::Vector3& value) override {
        fields.push_back({std::string(name), {value.x, value.y, value.z}});
    }
    // Any other kind would be a field the profile should not have.
    void Value(std::string_view name, int&) override { fields.push_back({std::string(name), {}}); }
    void Value(std::string_view name, bool&) override { fields.push_back({std::string(name), {}}); }
    void Value(std::string_view name, std::string&) override {
        fields.push_back({std::string(name), {}});
    }
};

FieldValues ValuesOf(PlayerInfo& profile) {
    FieldValues values;
    profile.Reflect(values);
    return values;
}

std::vector<std::string> NamesOf(const FieldValues& values) {
    std::vector<std::string> names;
    for (const auto& [name, numbers] : values.fields) names.push_back(name);
    return names;
}

class PlayerInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
    }
    // Runs after a failed assertion too, so neither the changed root nor the directory outlasts
    // the test. The path stays empty in a test that makes no directory.
    void TearDown() override {
        engine::Resources::SetRoot(SPRINT_ASSET_DIR);
        if (!tempRoot_.empty()) std::filesystem::remove_all(tempRoot_);
    }

    log_test::CapturedLog log_;
    std::filesystem::path tempRoot_;

  private:
};

TEST_F(PlayerInfoTest, ShippedAssetHoldsEveryFieldAndTheDefaultsItDoesNotTune) {
    // Every field written out, so that a field missing from the file (which would
    // silently keep its default) shows here. The camera's positions and angles are
    // authored for the world's layout (the world asset tests check their framing); the
    // race's balance is tuned by measurement (bench/balance.py); every other number
    // ships at its default.
    const std::set<std::string> tunedForBalance = {"speedInit",           "SlowDown",
                                                   "GreatJumpSpeed",      "BadJumpSpeed",
                                                   "AcceVelocity_Greate", "AcceVelocity_Perfect",
                                                   "DashTime_Perfect",    "AddSpeed_Btn"};
    const std::set<std::string> framedByTheWorld = {"CamertaPos",
                                                    "CamertaRot",
                                                    "StarVec",
                                                    "StarRota",
                                                    "Z",
                                                    "SecondVec",
                                                    "SecondVecTarget",
                                                    "SecondRotaTarget",
                                                    "Podium_FirstPos",
                                                    "Podium_FirstRota",
                                                    "Podium_FirstPosTargetPos",
                                                    "Podium_FirstPosTargetRota"};
    std::ifstream file(std::string(SPRINT_ASSET_DIR) + "/PlayerInfo.json");
    ASSERT_TRUE(file) << "assets/PlayerInfo.json";
    // The ordered variant keeps the keys in file order; the plain json type sorts them by name,
    // which would hide the order the key comparison checks.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(file);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    PlayerInfo defaults;
    const FieldValues expected = ValuesOf(defaults);
    EXPECT_EQ(keys, NamesOf(expected));

    const std::shared_ptr<PlayerInfo> loaded = engine::Resources::Load<PlayerInfo>("PlayerInfo");
    ASSERT_TRUE(loaded);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log_->entries().empty()) << log_->entries().front().text;
    const FieldValues actual = ValuesOf(*loaded);
    ASSERT_EQ(actual.fields.size(), expected.fields.size());
    for (size_t i = 0; i < actual.fields.size(); ++i) {
        const std::string& name = actual.fields[i].first;
        // Only the values of these fields are exempt; the key comparison above still requires
        // their names in the file.
        if (framedByTheWorld.count(name) || tunedForBalance.count(name)) continue;
        EXPECT_EQ(actual.fields[i].second, expected.fields[i].second) << name;
    }
}

TEST_F(PlayerInfoTest, ShippedTuningRewardsTimingAndNothingElse) {
    const std::shared_ptr<PlayerInfo> p = engine::Resources::Load<PlayerInfo>("PlayerInfo");
    ASSERT_TRUE(p);
    // Where the ramp and the slow-down balance: the speed of a runner with no boost.
    const float cruise = p->TopSpeed - p->SlowDown / p->IncreaseSpeed;
    // With made-up numbers, a TopSpeed of 10, a SlowDown of 2 and an IncreaseSpeed of 4 give a
    // cruise of 10 - 2 / 4 = 9.5. The comparison is strict, so starting exactly at cruise fails.
    EXPECT_LT(p->speedInit, cruise) << "the start has a ramp for a start jump to lose";
    EXPECT_LT(cruise + p->GreatJumpSpeed, p->TopSpeed)
        << "a Great jump from cruising speed stays under the ceiling a Perfect one reaches";
    EXPECT_GE(p->speedInit + p->PerfectJumpSpeed, p->TopSpeed)
        << "a Perfect jump reaches the ceiling from any speed";
    // Strength times duration is compared, not either alone: 3 for 2 seconds gives 6 and beats 2
    // for 2.5 seconds, which gives 5, although it ends sooner.
    EXPECT_GT(p->AcceVelocity_Perfect * p->DashTime_Perfect,
              p->AcceVelocity_Greate * p->DashTime_Greate)
        << "the boost after a Perfect landing outweighs a Great one";
    EXPECT_LE(p->BadJumpSpeed, 0) << "a jump outside every region never adds speed";
}

TEST_F(PlayerInfoTest, EveryFieldIsReadFromTheFile) {
    // A profile whose every number differs from the default must load as written.
    PlayerInfo defaults;
    FieldValues written = ValuesOf(defaults);
    nlohmann::json json = nlohmann::json::object();
    float bump = 1.0f;
    for (auto& [name, numbers] : written.fields) {
        // The step grows before each use, so the first number rises by 1.25, the next by 1.5, then
        // 1.75, across fields as well as within a vector. Two fields with equal defaults thus get
        // different values, and a loader that swapped them would be caught.
        for (float& n : numbers) n += (bump += 0.25f);
        // One number is written as a plain value and a vector as an array. This json type sorts
        // its keys, so the file need not follow Reflect's order and the load has to match fields
        // by name.
        json[name] = numbers.size() == 1 ? nlohmann::json(numbers[0]) : nlohmann::json(numbers);
    }
    tempRoot_ =
        std::filesystem::temp_directory_path() / ("player-info-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tempRoot_);
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the load reads it.
    std::ofstream(tempRoot_ / "PlayerInfo.json") << json.dump();
    engine::Resources::SetRoot(tempRoot_.string());

    const std::shared_ptr<PlayerInfo> loaded = engine::Resources::Load<PlayerInfo>("PlayerInfo");
    ASSERT_TRUE(loaded);
    const FieldValues actual = ValuesOf(*loaded);
    ASSERT_EQ(actual.fields.size(), written.fields.size());
    for (size_t i = 0; i < actual.fields.size(); ++i)
        EXPECT_EQ(actual.fields[i].second, written.fields[i].second) << actual.fields[i].first;
}

}  // namespace
