/*
 * Checks saved progress from both sides: the tests call the static GameData functions and look at
 * the in-memory preference store beneath them, or change that store directly and look at what
 * GameData then reads. The fixture can replace the session, which carries the cached values,
 * without replacing the store, and that is how a relaunch is told apart from a fresh install.
 * Unlock lists are filled from their stored text by Init, so tests that compare lists call it
 * first. Error lines go to a captured log and are compared by count and text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Session.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "progress/GameData.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

using engine::PlayerPrefs;

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshInstall();
    }
    // Runs before the fixture's members are destroyed, so the store is unbound while the session
    // and the log still exist.
    void TearDown() override {
        PlayerPrefs::Bind(nullptr);
    }
    // Also called once per row by the table-driven tests. The new store is bound before the
    // session is renewed, and the log is cleared last, so nothing logged up to this point counts
    // against the row that follows.
    void FreshInstall() {
        store_ = engine::PrefsStore::OpenInMemory();
        PlayerPrefs::Bind(store_);
        Relaunch();
        log_->Clear();
    }
    // A new session over the same store, as a relaunch of the game makes.
    void Relaunch() {
        // The old session is destroyed before the next is constructed, so two never exist at once.
        session_.reset();
        session_.emplace();
    }
    std::vector<std::string> Errors() const { return log_->Texts(engine::LogLevel::Error); }

    // Empty until SetUp fills it. As the first member it is destroyed last, after the log and the
    // store pointer.
    std::optional<engine::Session> session_;
    std::shared_ptr<engine::PrefsStore> store_;
    log_test::CapturedLog log_;

  private:
};

TEST_F(GameDataTest, FreshInstallReadsFirstUseValuesAndWritesNothing) {
    EXPECT_EQ(GameData::Level(), 0);
    EXPECT_EQ(GameData::Gold(), 0);
    EXPECT_EQ(GameData::SkinIndex(), 0);
    EXPECT_EQ(GameData::WingIndex(), 0);
    EXPECT_EQ(GameData::AllUnlockSkin(), "0");
    EXPECT_EQ(GameData::AllUnlockWing(), "");
    EXPECT_FALSE(GameData::TomorrowRewardTime().has_value());
    GameData::Init();
    // The start text "0" becomes a list holding skin 0, while the empty wing text gives an empty
    // list and no error about an empty part.
    EXPECT_EQ(GameData::UnlockSkins(), std::vector<int>{0});
    EXPECT_TRUE(GameData::UnlockWings().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::kFirstGameKey));
    EXPECT_TRUE(store_->Keys().empty()) << "reading must not create keys";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameDataTest, WritesGoToTheStoreAtOnceAndReadsFollowIt) {
    GameData::SetLevel(4);
    GameData::SetGold(250);
    GameData::SetSkinIndex(7);
    GameData::SetWingIndex(2);
    GameData::SetTomorrowRewardTime("2024-05-01 08:30:00");
    EXPECT_EQ(store_->GetInt("Level"), 4);
    EXPECT_EQ(store_->GetInt("Gold"), 250);
    EXPECT_EQ(store_->GetInt("SkinIndex"), 7);
    EXPECT_EQ(store_->GetInt("WingIndex"), 2);
    EXPECT_EQ(store_->GetString("TomorrowRewardTime"), "2024-05-01 08:30:00");

    // Every read goes to the store: a value written behind the cache's back is seen.
    store_->SetInt("Gold", 99);
    EXPECT_EQ(GameData::Gold(), 99);
}

// Deleting the keys behind GameData's back leaves the session's cached values, so the getters
// answer 40 and "1#2". The fallback is not written back: the key is still absent after the read.
TEST_F(GameDataTest, AbsentKeyReadsAsTheCache) {
    GameData::SetGold(40);
    GameData::SetAllUnlockWing("1#2");
    store_->DeleteKey("Gold");
    store_->DeleteKey("AllUnlockWing");
    EXPECT_EQ(GameData::Gold(), 40);
    EXPECT_EQ(GameData::AllUnlockWing(), "1#2");
    EXPECT_FALSE(store_->HasKey("Gold"));
}

TEST_F(GameDataTest, NewSessionForgetsCachesButKeepsTheStore) {
    GameData::SetLevel(6);
    GameData::AddSkin(2);
    Relaunch();
    // The list stays empty in a new session until Init runs, whereas the level is read straight
    // from the store.
    EXPECT_TRUE(GameData::UnlockSkins().empty());
    EXPECT_EQ(GameData::Level(), 6);
    GameData::Init();
    // Skin 2 was added without an Init before it, yet skin 0 is here too: the addition extended
    // the start text "0" to "0#2".
    EXPECT_EQ(GameData::UnlockSkins(), (std::vector<int>{0, 2}));

    // With a fresh store the caches are back at their first-use values.
    PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
    // An absent key reads as the session's cached value, so an empty store has to be paired with a
    // new session to get first-use values.
    Relaunch();
    EXPECT_EQ(GameData::Level(), 0);
    EXPECT_EQ(GameData::AllUnlockSkin(), "0");
}

TEST_F(GameDataTest, LevelRules) {
    struct Case {
        int level;
        bool gold;
        bool advert;
    };
    // The rows follow a cycle of five levels: 3, 8 and 13 leave remainder 3 and are gold levels,
    // while 1, 6 and 11 leave remainder 1 and show an advert.
    const Case cases[] = {{0, false, false}, {1, false, true},  {3, true, false},
                          {4, false, false}, {5, false, false}, {6, false, true},
                          {8, true, false},  {11, false, true}, {13, true, false}};
    for (const Case& c : cases) {
        GameData::SetLevel(c.level);
        EXPECT_EQ(GameData::IsGoldLevel(), c.gold) << "level " << c.level;
        EXPECT_EQ(GameData::IsNormalLevelShowAd(), c.advert) << "level " << c.level;
    }
}

TEST_F(GameDataTest, StoredValuesOutsideTheGamesRangeReadSafely) {
    struct Case {
        const char* name;
        std::function<void()> store;
        int level;
        size_t errors;
    };
    // Negative levels read as 1, not as the fresh-install 0, and the highest int passes unchanged.
    // Text under the int key is not converted: "7" reads as 0 and costs one error line.
    const std::vector<Case> cases = {
        {"NegativeLevel", [this] { store_->SetInt("Level", -5); }, 1, 0},
        {"LowestInt", [this] { store_->SetInt("Level", INT32_MIN); }, 1, 0},
        {"HighestInt", [this] { store_->SetInt("Level", INT32_MAX); }, INT32_MAX, 0},
        {"TextWhereAnIntBelongs", [this] { store_->SetString("Level", "7"); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall();
        c.store();
        for (int read = 0; read < 3; ++read) EXPECT_EQ(GameData::Level(), c.level);
        // False in every row, since the levels 1, INT32_MAX and 0 leave remainders 1, 2 and 0.
        EXPECT_EQ(GameData::IsGoldLevel(), c.level % 5 == 3);
        ASSERT_EQ(Errors().size(), c.errors) << "one line however often it is read";
        for (const std::string& error : Errors())
            EXPECT_NE(error.find("\"Level\""), std::string::npos) << error;
    }
}

// Skins and wings work alike, apart from their start text and their duplicate line.
struct ItemKind {
    const char* name;
    void (*add)(int);
    const std::vector<int>& (*list)();
    std::string (*text)();
    const char* key;
    // What the text getter returns while nothing is stored; startList is the same value as Init
    // parses it.
    std::string startText;
    std::vector<int> startList;
    const char* duplicateLine;  // for index 3
};

const ItemKind kItemKinds[] = {
    {"skin",
     &GameData::AddSkin,
     &GameData::UnlockSkins,
     &GameData::AllUnlockSkin,
     "AllUnlockSkin",
     "0",
     {0},
     "解锁了重复的皮肤：3"},
    {"wing",
     &GameData::AddWing,
     &GameData::UnlockWings,
     &GameData::AllUnlockWing,
     "AllUnlockWing",
     "",
     {},
     "解锁了重复的翅膀：3"},
};

// Adds the separator only when there is something before it: "0" and "3" give "0#3", but "" and
// "3" give "3", because a leading "#" would make an empty part.
std::string Joined(const std::string& start, const std::string& rest) {
    return start.empty() ? rest : start + "#" + rest;
}

TEST_F(GameDataTest, AddingItemsExtendsListAndStoredText) {
    for (const ItemKind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        FreshInstall();
        GameData::Init();
        kind.add(3);
        EXPECT_EQ(store_->GetString(kind.key), Joined(kind.startText, "3"));
        kind.add(4);
        EXPECT_EQ(kind.text(), Joined(kind.startText, "3#4"));
        std::vector<int> expected = kind.startList;
        expected.insert(expected.end(), {3, 4});
        EXPECT_EQ(kind.list(), expected);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(GameDataTest, DuplicateItemLogsOnceAndIsStoredTwice) {
    for (const ItemKind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        FreshInstall();
        GameData::Init();
        kind.add(3);
        kind.add(3);
        // Comparing the whole vector also proves that the first add logged nothing.
        EXPECT_EQ(Errors(), std::vector<std::string>{kind.duplicateLine});
        std::vector<int> once = kind.startList;
        once.push_back(3);
        EXPECT_EQ(kind.list(), once);
        EXPECT_EQ(store_->GetString(kind.key), Joined(kind.startText, "3#3"));

        // Init rebuilds the list from the stored text without dropping repeats, so skins "0#3#3"
        // load as 0, 3, 3 although the live list held 3 once.
        GameData::Init();
        once.push_back(3);
        EXPECT_EQ(kind.list(), once) << "the stored repeat comes back on the next Init";
    }
}

TEST_F(GameDataTest, UnlockListSkipsPartsThatAreNotDecimalIntegers) {
    struct Case {
        std::string text;
        std::vector<int> list;
        std::vector<std::string> badParts;
    };
    // Parts are neither trimmed nor read up to the first bad character, so " 4" and "6a" are
    // rejected whole. "0##2#" has two empty parts, one between the double separator and one after
    // the last, and each is reported. A number too large for an int is rejected, but -1 is
    // accepted.
    const Case cases[] = {
        {"0#3#7", {0, 3, 7}, {}},
        {"0#x#5", {0, 5}, {"x"}},
        {"0##2#", {0, 2}, {"", ""}},
        {"1.5#2# 4#6a", {2}, {"1.5", " 4", "6a"}},
        {"99999999999#-1", {-1}, {"99999999999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No fresh install is needed per row: the text is overwritten and InitWings replaces the
        // previous list, so only the log has to be emptied.
        log_->Clear();
        store_->SetString("AllUnlockWing", c.text);
        GameData::InitWings();
        EXPECT_EQ(GameData::UnlockWings(), c.list);
        const std::vector<std::string> errors = Errors();
        // Stops here on a mismatch, because the loop below uses the error's position to index
        // badParts; errors are expected in the order of the parts.
        ASSERT_EQ(errors.size(), c.badParts.size());
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find("AllUnlockWing"), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find("“" + c.badParts[i] + "”"), std::string::npos) << errors[i];
        }
        EXPECT_EQ(store_->GetString("AllUnlockWing"), c.text) << "the stored text is left alone";
    }
}

}  // namespace
