// A monkey plays the real scene: random clicks on the buttons shown, taps, swipes,
// drags, waits, a bot now and then, restarts. After every command the saved progress
// must still make sense: gold moves only by what the game pays (coins picked up, the
// race's gold or twice it, an opened box card) or by a shown price, the level only by
// one and only as a race starts or ends, nothing goes negative, and the store on disk
// opens and holds exactly what `state` reports.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "flow/RunnerGameController.h"
#include "progress/GameData.h"
#include "tests/scenarios/LiveRace.h"

namespace {

using nlohmann::json;

constexpr int kFramesPerSeed = 25000;

// Every row of the store's file, read over a connection of its own, as `state` shows it.
json StoredPrefs(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    json rows = json::object();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &select,
                       nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (sqlite3_column_int(select, 1) == 0)
            rows[key] = sqlite3_column_int64(select, 2);
        else
            rows[key] = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// What one command may pay: subset sums of the game's payments that were possible.
std::set<int64_t> AllowedGoldChanges(const std::vector<int64_t>& payments) {
    std::set<int64_t> sums{0};
    for (const int64_t payment : payments) {
        std::set<int64_t> more = sums;
        for (const int64_t sum : sums) more.insert(sum + payment);
        sums = std::move(more);
    }
    return sums;
}

int RaceGold() {
    return RunnerGameController::Instance ? RunnerGameController::Instance->GuanqiaGoldNum : 0;
}

bool RaceMoved(const json& before, const json& after) {
    const auto panels = [](const json& state) { return state.value("panels", json::array()); };
    return before.value("GameStart", false) != after.value("GameStart", false) ||
           panels(before) != panels(after);
}

class Monkey {
  public:
    explicit Monkey(uint32_t seed) : race_(seed), random_(seed) {}

    // One random command; driver refusals (a covered button, a panel mid-tween) are
    // part of play.
    void Act() {
        const json before = race_.State();
        const int goldBefore = RaceGold();
        std::string command = Pick(before);
        try {
            race_.driver().Execute(command);
        } catch (const std::exception&) {
        }
        const json after = race_.State();
        Check(command, before, after, goldBefore);
        // A relaunch counts its frames from zero.
        if (command == "restart") frameBase_ += before["frame"].get<int>();
        frame_ = frameBase_ + after["frame"].get<int>();
    }
    int frame() const { return frame_; }
    LiveRace& race() { return race_; }

  private:
    std::string Pick(const json& state) {
        std::vector<std::string> buttons;
        for (const json& button : state.value("buttons", json::array()))
            if (button.value("interactable", false)) buttons.push_back(button["name"]);
        const int roll = Roll(0, 99);
        if (roll < 55 && !buttons.empty()) return "click " + buttons[Roll(0, buttons.size() - 1)];
        if (roll < 62)
            return "tap " + std::to_string(Roll(0, 1079)) + " " + std::to_string(Roll(0, 1919));
        if (roll < 70) {
            static const char* kDirections[] = {"up", "down", "left", "right"};
            return std::string("swipe ") + kDirections[Roll(0, 3)];
        }
        if (roll < 74 && !buttons.empty())
            return "drag " + buttons[Roll(0, buttons.size() - 1)] + " " +
                   std::to_string(Roll(-400, 400));
        if (roll < 77) {
            static const char* kBots[] = {"perfect", "great", "early", "never", "off"};
            return std::string("bot ") + kBots[Roll(0, 4)];
        }
        if (roll < 79) return Roll(0, 1) ? "ads fill on" : "ads fill off";
        if (roll < 80) return "restart";
        return "frames " + std::to_string(Roll(1, 240));
    }

    void Check(const std::string& command, const json& before, const json& after, int goldBefore) {
        SCOPED_TRACE(command + " at frame " + std::to_string(frame_));
        const json& was = before["prefs"];
        const json& is = after["prefs"];
        const int64_t level = is["Level"].is_null() ? 0 : is["Level"].get<int64_t>();
        const int64_t levelWas = was["Level"].is_null() ? 0 : was["Level"].get<int64_t>();
        const int64_t gold = is["Gold"].is_null() ? 0 : is["Gold"].get<int64_t>();
        const int64_t goldWas = was["Gold"].is_null() ? 0 : was["Gold"].get<int64_t>();
        EXPECT_GE(level, 0);
        EXPECT_GE(gold, 0);
        if (command != "restart") {
            EXPECT_TRUE(level == levelWas || (level == levelWas + 1 && RaceMoved(before, after)))
                << "level " << levelWas << " -> " << level;
            EXPECT_EQ(AllowedGoldChanges(Payments(before, after, goldBefore)).count(gold - goldWas),
                      1u)
                << "gold " << goldWas << " -> " << gold;
        } else {
            EXPECT_EQ(is, was) << "a restart keeps the saved progress";
        }
        const json stored = StoredPrefs(race_.dataDir() / "prefs.sqlite3");
        ASSERT_TRUE(stored.is_object()) << "the store opens";
        // A race holds its writes until it ends; at every other point the file matches.
        if (race_.driver().session().store().HasUnsavedChanges()) {
            EXPECT_NE(after["panels"].dump().find("\"InGame\""), std::string::npos)
                << "writes held outside a race: " << after["panels"].dump();
            return;
        }
        for (const auto& [key, value] : is.items()) {
            if (value.is_null()) {
                EXPECT_FALSE(stored.contains(key)) << key;
            } else {
                EXPECT_EQ(stored.value(key, json()), value) << key;
            }
        }
    }

    std::vector<int64_t> Payments(const json& before, const json& after, int goldBefore) const {
        const int goldAfter = RaceGold();
        std::vector<int64_t> payments = {goldAfter - goldBefore, goldBefore, goldAfter,
                                         2 * int64_t{goldBefore}, 2 * int64_t{goldAfter}};
        // The price as its label shows it.
        if (before.contains("shop") && before["shop"].value("price", json()).is_string()) {
            const std::string label = before["shop"]["price"];
            int64_t price = 0;
            const auto [end, error] =
                std::from_chars(label.data(), label.data() + label.size(), price);
            if (error == std::errc() && end == label.data() + label.size())
                payments.push_back(-price);
        }
        if (before.contains("box") && after.contains("box")) {
            const json& cards = before["box"]["cards"];
            const json& now = after["box"]["cards"];
            for (size_t i = 0; i < cards.size() && i < now.size(); ++i)
                if (!cards[i]["open"].get<bool>() && now[i]["open"].get<bool>())
                    payments.push_back(now[i]["gold"].get<int64_t>());
        }
        return payments;
    }

    int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    int Roll(int low, size_t high) { return Roll(low, static_cast<int>(high)); }

    LiveRace race_;
    std::mt19937 random_;
    int frame_ = 0;
    int frameBase_ = 0;
};

class MonkeyTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeyTest, SavedProgressStaysSoundWhateverIsTapped) {
    Monkey monkey(GetParam());
    while (monkey.frame() < kFramesPerSeed && !HasFailure()) monkey.Act();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(11u, 23u, 37u, 41u));

}  // namespace
