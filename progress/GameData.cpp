/*
 * Keeps each saved value as a session cache paired with a preference key, and derives the unlock
 * lists and level rules from those values. The accessors share four small helpers: the reading
 * ones ask the store first, the writing ones set cache and store together. Init parses the unlock
 * texts into index lists, and AddSkin and AddWing then extend list and text side by side. Init
 * therefore has to run before them, or their duplicate check works on a list that does not yet
 * hold the saved items.
 */
#include "progress/GameData.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Session.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "progress/ContentManifest.h"

namespace {

// The caches of one session, at their first-use values: a relaunch reads the store as
// if the class were first used.
struct Cache {
    int level = 0;
    int gold = 0;
    int skinIndex = 0;
    int wingIndex = 0;
    // Stays nullopt while the key is absent, which keeps a reward time that was never written
    // apart from any stored text.
    std::optional<std::string> tomorrowRewardTime;
    // With no stored key this text is what gets parsed, so InitSkins turns it into the list {0}.
    std::string allUnlockSkin = "0";
    std::string allUnlockWing;
    // Parsed form of the two texts above. Both lists start empty in a new session, and setting a
    // text through its setter does not refresh them; only the Init functions do.
    std::vector<int> unlockSkins;
    std::vector<int> unlockWings;
};

// Asked for anew on every access instead of being kept in a static, so the values follow the
// current session.
Cache& cache() {
    return engine::Session::Current().Get<Cache>();
}

using engine::PlayerPrefs;

// The cache serves as both fallback and result: an absent key leaves it untouched, so the last
// value set in this session, or the first-use value, is returned.
int ReadInt(const char* key, int& cached) {
    if (PlayerPrefs::HasKey(key)) cached = PlayerPrefs::GetInt(key, cached);
    return cached;
}

void WriteInt(const char* key, int& cached, int value) {
    cached = value;
    PlayerPrefs::SetInt(key, value);
}

// Cached is std::string for the unlock texts and std::optional<std::string> for the reward time.
// Both accept a plain string by assignment, so one body serves both.
template <class Cached>
Cached ReadText(const char* key, Cached& cached) {
    if (PlayerPrefs::HasKey(key)) cached = PlayerPrefs::GetString(key, "");
    return cached;
}

template <class Cached>
void WriteText(const char* key, Cached& cached, const std::string& value) {
    cached = value;
    PlayerPrefs::SetString(key, value);
}

// Keeps order and repeats: "0#3#3" gives {0, 3, 3}. An empty text means an empty list and logs
// nothing, but an empty part inside a text, as in "0##3", is logged and skipped.
std::vector<int> ParseUnlockList(const char* key, const std::string& text) {
    std::vector<int> indices;
    if (text.empty()) return indices;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('#', start);
        // For "0#37" the second pass has start 2 and end npos; substr cuts npos down to the rest
        // of the text, giving "37".
        const std::string_view part =
            std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        int index = 0;
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), index);
        // Both tests are needed. from_chars stops at the first character that is no digit without
        // reporting an error, so "3x" gives 3 with stop short of the end; a number too large for
        // int is reported through error.
        if (error == std::errc() && stop == part.data() + part.size()) {
            indices.push_back(index);
        } else {
            engine::Debug::LogError(
                engine::Format::Composite("{0} 中的“{1}”不是十进制整数，已跳过", key, part));
        }
        // Tested only after the part is handled, so the last part, which has no '#' behind it, is
        // parsed too.
        if (end == std::string::npos) return indices;
        start = end + 1;
    }
}

// Shared by skins and wings, which differ in their list, log line and accessor pair. The new text
// is built from the stored text, not from the list, so parts the parser skipped are kept.
void AddUnlocked(std::vector<int>& list, int index, std::string_view duplicateLine,
                 std::string (*read)(), void (*write)(const std::string&)) {
    if (std::find(list.begin(), list.end(), index) != list.end()) {
        engine::Debug::LogError(engine::Format::Composite(duplicateLine, index));
    } else {
        list.push_back(index);
    }
    // A repeated index still goes into the stored text.
    const std::string text = read();
    // The separator goes only between parts: adding 7 to "0#3" stores "0#3#7", while the first
    // wing, say 2, stores plain "2" because a leading '#' would parse as an empty part.
    write(text.empty() ? std::to_string(index) : text + "#" + std::to_string(index));
}

}  // namespace

// The correction touches the cache only. A negative number stays in the store, so the next read
// loads it and corrects it again.
int GameData::Level() {
    // Only an outside edit stores a negative level; the game goes on from the first
    // normal level rather than on a layout that does not exist.
    if (ReadInt(kLevelKey, cache().level) < 0) cache().level = kFirstNormalLevel;
    return cache().level;
}
void GameData::SetLevel(int value) {
    WriteInt(kLevelKey, cache().level, value);
}
int GameData::Gold() {
    return ReadInt(kGoldKey, cache().gold);
}
void GameData::SetGold(int value) {
    WriteInt(kGoldKey, cache().gold, value);
}
int GameData::SkinIndex() {
    return ReadInt(kSkinIndexKey, cache().skinIndex);
}
void GameData::SetSkinIndex(int value) {
    WriteInt(kSkinIndexKey, cache().skinIndex, value);
}
int GameData::WingIndex() {
    return ReadInt(kWingIndexKey, cache().wingIndex);
}
void GameData::SetWingIndex(int value) {
    WriteInt(kWingIndexKey, cache().wingIndex, value);
}

std::optional<std::string> GameData::TomorrowRewardTime() {
    return ReadText(kTomorrowRewardTimeKey, cache().tomorrowRewardTime);
}
void GameData::SetTomorrowRewardTime(const std::string& value) {
    WriteText(kTomorrowRewardTimeKey, cache().tomorrowRewardTime, value);
}
std::string GameData::AllUnlockSkin() {
    return ReadText(kAllUnlockSkinKey, cache().allUnlockSkin);
}
void GameData::SetAllUnlockSkin(const std::string& value) {
    WriteText(kAllUnlockSkinKey, cache().allUnlockSkin, value);
}
std::string GameData::AllUnlockWing() {
    return ReadText(kAllUnlockWingKey, cache().allUnlockWing);
}
void GameData::SetAllUnlockWing(const std::string& value) {
    WriteText(kAllUnlockWingKey, cache().allUnlockWing, value);
}

int GameData::MaxLevel() {
    return ContentManifest::Shipped().MaxLevel;
}
int GameData::MaxSkinNum() {
    return ContentManifest::Shipped().MaxSkinNum;
}
int GameData::MaxWingNum() {
    return ContentManifest::Shipped().MaxWingNum;
}

// Level() never returns a negative number, so the remainder stays within 0 to 4; level 13 gives 3.
bool GameData::IsGoldLevel() {
    return Level() % kLevelBlock == ContentManifest::Shipped().GoldLevel;
}
// True on levels 1, 6, 11 and so on.
bool GameData::IsNormalLevelShowAd() {
    return Level() % kLevelBlock == 1;
}

void GameData::Init() {
    InitSkins();
    InitWings();
}

// Replaces the whole list, so a repeated call does not double its entries.
void GameData::InitSkins() {
    cache().unlockSkins = ParseUnlockList(kAllUnlockSkinKey, AllUnlockSkin());
}
void GameData::InitWings() {
    cache().unlockWings = ParseUnlockList(kAllUnlockWingKey, AllUnlockWing());
}

void GameData::AddSkin(int index) {
    AddUnlocked(cache().unlockSkins, index, "解锁了重复的皮肤：{0}", &AllUnlockSkin,
                &SetAllUnlockSkin);
}

void GameData::AddWing(int index) {
    AddUnlocked(cache().unlockWings, index, "解锁了重复的翅膀：{0}", &AllUnlockWing,
                &SetAllUnlockWing);
}

// Refers to the cached list itself, so later AddSkin calls show through it. They may also move its
// elements, so hold no iterator across one.
const std::vector<int>& GameData::UnlockSkins() {
    return cache().unlockSkins;
}
const std::vector<int>& GameData::UnlockWings() {
    return cache().unlockWings;
}
