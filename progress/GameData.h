#pragma once
// The player's saved progress: a static class whose values live in caches of the
// current engine::Session, mirrored in engine::PlayerPrefs, one key per property. A read goes to
// the store every time and refreshes the cache when the key is there; an absent key reads as the
// cache (its first-use value on a fresh install). A write sets the cache and stores the value at
// once. Main thread only.
//
// Unlock-list text: the owned indices as decimal numbers joined by "#" in the order
// they were added ("0#3#7"); an index may repeat. Skins start as "0" (skin 0 is
// owned from the first launch), wings as "" (none owned).
#include <optional>
#include <string>
#include <vector>

class GameData {
  public:
    GameData() = delete;

    // What content there is, from the assets' manifest (ContentManifest); not saved.
    // Highest level number with a layout of its own.
    static int MaxLevel();
    // Skins 0..MaxSkinNum()-1 and wings 1..MaxWingNum().
    static int MaxSkinNum();
    static int MaxWingNum();
    // Levels come in blocks of five: the level bar shows one, the level rules repeat.
    static constexpr int kLevelBlock = 5;
    // Owned skin and wing indices, parsed by Init() and kept in step by AddSkin and
    // AddWing; read directly by the catalogue, the carousels, the tiles and the shop.
    static const std::vector<int>& UnlockSkins();
    static const std::vector<int>& UnlockWings();

    // Every preference key of the game ("FirstGame" is the loader's; only its
    // presence counts).
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kGoldKey = "Gold";
    static constexpr const char* kSkinIndexKey = "SkinIndex";
    static constexpr const char* kWingIndexKey = "WingIndex";
    static constexpr const char* kTomorrowRewardTimeKey = "TomorrowRewardTime";
    static constexpr const char* kAllUnlockSkinKey = "AllUnlockSkin";
    static constexpr const char* kAllUnlockWingKey = "AllUnlockWing";
    static constexpr const char* kFirstGameKey = "FirstGame";

    static constexpr int kFirstNormalLevel = 1;
    // Level number: 0 until the guided first race is over, then 1, 2, 3, ...; a stored
    // negative number reads as kFirstNormalLevel. Callers step it with saturation.
    static int Level();
    static void SetLevel(int value);
    static int Gold();
    static void SetGold(int value);
    // Chosen skin, a catalogue index 0..MaxSkinNum()-1.
    static int SkinIndex();
    static void SetSkinIndex(int value);
    // Chosen wing, a catalogue index 1..MaxWingNum(); 0 means no wing.
    static int WingIndex();
    static void SetWingIndex(int value);
    // "yyyy-MM-dd HH:mm:ss" from which the next-day reward can be collected; nullopt
    // until the next-day panel first writes it.
    static std::optional<std::string> TomorrowRewardTime();
    static void SetTomorrowRewardTime(const std::string& value);
    static std::string AllUnlockSkin();
    static void SetAllUnlockSkin(const std::string& value);
    static std::string AllUnlockWing();
    static void SetAllUnlockWing(const std::string& value);

    // Gold level: Level mod 5 is the manifest's GoldLevel (3: levels 3, 8, 13, ...).
    static bool IsGoldLevel();
    // A normal race on this level ends with an interstitial: Level mod 5 is 1.
    static bool IsNormalLevelShowAd();

    // InitSkins() then InitWings(); once per scene load, before the catalogue is built.
    static void Init();
    // Rebuild the lists from the stored texts. A part that is not a decimal integer is
    // skipped with one error line naming the key and the part; the text stays as it is.
    static void InitSkins();
    static void InitWings();
    // Record an item as owned. Already in the list: one error line and the list is
    // left alone, but the index is still appended to the stored text.
    static void AddSkin(int index);
    static void AddWing(int index);
};
